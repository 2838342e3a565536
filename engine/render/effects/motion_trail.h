/// The trail as a closed ring of vertex pairs in one mesh. New pairs join at the head, with an invisible leading pair
/// ahead of them; faded pairs collapse at the tail.
#pragma once

#include "engine/render/effects/imotion_trail.h"

namespace kit {
class CGeometry;
}

namespace ormo {

class CMotionTrail : public CSceneElement, public virtual IMotionTrail {
public:
    /// A ring of `vertexCount` + 6 vertices.
    [[nodiscard]] bool Setup(kit::Color color, int32_t vertexCount);

    void Render(ICamera* camera) override;

    [[nodiscard]] bool Init(int32_t segmentCount) override;
    const std::shared_ptr<kit::CClump>& GetKitClump() const override { return m_clump; }
    void SetColor(kit::Color color) override;
    void SetSegmentInterval(float seconds) override { m_fSegmentInterval = seconds; }
    void SetReserved(float value) override { m_fReserved = value; }
    void Reset(const CVector3& a, const CVector3& b) override;
    void Update(const CVector3& a, const CVector3& b, float seconds) override;

private:
    [[nodiscard]] bool CreateGeometry(int32_t vertexCount);
    void AddSegment(const CVector3& a, const CVector3& b, float seconds);
    void Fade(float seconds);
    void DropTail();
    void FinishEdit();

    // A pair is named by its first vertex. Indices wrap around the ring.
    int32_t Wrap(int32_t vertex) const;
    uint8_t& Opacity(int32_t vertex);
    void SetPairOpacity(int32_t pair, uint8_t opacity);
    void MovePair(int32_t pair, const CVector3& a, const CVector3& b);
    void CollapseOntoTail(int32_t pair);

    std::shared_ptr<kit::CClump> m_clump;
    std::shared_ptr<kit::CGeometry> m_geometry;
    kit::Color m_color;
    int32_t m_nHead = 0;
    int32_t m_nTail = 0;
    float m_fSinceLastPair = 0;
    float m_fSegmentInterval = 0;
    float m_fReserved = 0;
    bool m_bStarted = false;
};

}  // namespace ormo
