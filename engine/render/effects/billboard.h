/// A billboard over one geometry bucket. The geometry is rewritten only when what it shows changes.
#pragma once

#include <vector>

#include "engine/render/effects/ibillboard.h"

namespace kit {
class CGeometry;
}

namespace ormo {

class IGeometryBucket;

// Init must succeed first, because most methods use m_bucket or m_geometry without a check. The
// children are billboards of this same class with one quad each, made and dropped by their parent.
// They are given no animation, so they never play or have children themselves.
class CBillboard3D : public CSceneElement, public virtual IBillboard {
public:
    /// `format` is a set of BucketFormat flags. Each quad starts as a white square of 100 units about the origin.
    [[nodiscard]] bool Init(uint32_t format, uint32_t quadCount);

    float GetDuration() const override;
    void Advance(float seconds) override;
    void Render(ICamera* camera) override;

    OrmoPtr<IFrame> GetFrame() const override;
    const std::shared_ptr<kit::CClump>& GetKitClump() const override;
    OrmoPtr<IDff> GetDff() const override;
    OrmoPtr<IAtomic> GetAtomic() const override;
    OrmoPtr<IBox> GetBoundingBox(uint32_t flags) override;
    void SetFaceCamera(bool face) override { m_bFaceCamera = face; }
    [[nodiscard]] bool GetFaceCamera() const override { return m_bFaceCamera; }
    void SetInWorld(bool inWorld) override { m_bInWorld = inWorld; }
    [[nodiscard]] bool IsInWorld() const override { return m_bInWorld; }
    void SetColor(kit::Color color) override;
    kit::Color GetColor() const override { return m_color; }
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;
    // A flip-book goes to the first quad; SetTextureRect is the way to name another.
    void SetTextureAnim(ITextureAnim* animation) override { Show(animation, 0); }
    OrmoPtr<ITextureAnim> GetTextureAnim() const override { return m_animation; }
    void SelectFrame(uint32_t index) override { ShowFrame(index, 0); }
    int32_t GetFrameIndex() const override { return m_nFrame; }
    [[nodiscard]] bool LoadTexture(std::string_view path) override;
    [[nodiscard]] bool SetTexture(ITexture* texture) override;
    [[nodiscard]] bool SetTextureRect(ITexture* texture, const CVector3& uvMin, const CVector3& uvMax,
                                      uint32_t quad) override;
    OrmoPtr<ITexture> GetTexture() const override;
    uint32_t GetQuadCount() const override;
    void SetQuadCentre(uint32_t quad, float x, float y) override;
    [[nodiscard]] bool SetQuads(std::span<const BillboardQuad> quads) override;

protected:
    ~CBillboard3D() override;

private:
    [[nodiscard]] bool JoinQuads();
    // Must close each vertex edit that was opened with m_geometry->Lock.
    void FinishEdit();
    void FitQuadToTexture(uint32_t quad, const ITexture& texture, const CVector3& uvMin, const CVector3& uvMax);

    // `quad` counts for the first frame only, as later ones come through SelectFrame.
    void Show(ITextureAnim* animation, uint32_t quad);
    void ShowFrame(uint32_t index, uint32_t quad);
    // 0 without an animation, which makes ShowFrame refuse every index.
    uint32_t GetFrameCount() const;
    void EndRound();
    void BuildFragments();
    // Only drops children, never adds any.
    void KeepChildren(size_t count);
    void ApplyColor();

    OrmoPtr<IGeometryBucket> m_bucket;
    std::shared_ptr<kit::CGeometry> m_geometry;  ///< The bucket's.
    OrmoPtr<ITextureAnim> m_animation;
    // One for each fragment that could be drawn in the frame built last.
    std::vector<OrmoPtr<CBillboard3D>> m_children;
    // Filled only while there are children; otherwise callers get the bucket's box.
    OrmoPtr<IBox> m_bounds;
    kit::Vec2 m_textureSize{0.0f};  ///< Logical, of the texture that is shown.
    kit::Color m_color = kit::kWhite;
    // Signed, so that kNoFrame differs from every real index.
    int32_t m_nFrame = kNoFrame;
    bool m_bFaceCamera = false;
    bool m_bInWorld = false;
};

}  // namespace ormo
