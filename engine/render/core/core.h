/// The graphics core as an engine system: `GetSystemPtr<CCore>()`, made on the engine's table of kinds.
#pragma once

#include "engine/render/core/icore.h"
#include "engine/render/core/render_kinds.h"

namespace ormo {

using CDffSeq = CInterfaceSeqImpl2<IDff>;

// The objects it makes are returned as counted pointers. Of these the core itself holds on to just
// the target last made by CreateRenderTarget and the two managers, besides the texture dictionary
// it is given.
class CCore : public virtual ICore {
public:
    /// `kinds` must outlive the core.
    explicit CCore(const RenderKinds& kinds = GetRenderKinds()) : m_kinds(kinds) {}

    /// The table that the core and the render objects of the engine's core make higher folders' objects by.
    const RenderKinds& GetKinds() const { return m_kinds; }

    // Goes straight to the kit, and GetImagePath reads it back from there, whereas the texture
    // path is stored in the core.
    void SetImagePath(std::string_view folders) override;
    std::string GetImagePath() const override;
    void SetTexturePath(std::string_view path) override;
    const std::string& GetTexturePath() const override;
    void SetModelVariantNames(const ModelVariantNames& names) override;
    const char* GetModelVariantName(uint32_t index) const override;
    void SetCoreFlag(bool flag) override;
    [[nodiscard]] bool GetCoreFlag() const override;
    // The core keeps a reference to the dictionary until another one, or null, takes its place.
    void SetCurrentTextureDict(ITextureDict* dictionary) override;
    OrmoPtr<ITextureDict> GetCurrentTextureDict() const override;
    void SetSquareTexturesOnly(bool squareOnly) override;
    [[nodiscard]] bool IsSquareTexturesOnly() const override;
    // Read at the moment CreateTexture runs, so textures made earlier keep the kind they have.
    void SetRenderToTexture(bool enabled) override;
    [[nodiscard]] bool GetRenderToTexture() const override;

    // Not const, because the first call makes the manager.
    OrmoPtr<ICollisionMgr> GetCollisionMgr() override;
    OrmoPtr<IRenderUtilityMgr> GetRenderUtilityMgr() override;

    // The target held before is released by the core and lives on only while something else refers
    // to it.
    OrmoPtr<IRenderTarget> CreateRenderTarget(const VideoMode& videoMode, int32_t mode) override;
    // Takes the window over: a caller has to move its pointer in and is left with an empty one.
    OrmoPtr<IRenderTarget> CreateRenderTargetForWindow(const VideoMode& videoMode,
                                                       std::unique_ptr<platform::CWindow> window) override;
    OrmoPtr<ICamera> CreateCamera() override;
    OrmoPtr<ICamera> CreateCameraOnFrame(IFrame* frame) override;
    OrmoPtr<ICamera> CreateTextureCamera(ITexture* texture) override;

    OrmoPtr<IBox> CreateBox() override;
    OrmoPtr<ISphere> CreateSphere() override;
    OrmoPtr<IWorld> CreateWorld(IBox* bounds) override;
    OrmoPtr<ILight> CreateLight(int32_t type) override;
    OrmoPtr<IClump> CreateClump() override;
    OrmoPtr<IAtomic> CreateAtomic(uint32_t geometryFormat) override;
    OrmoPtr<IGeometryBucket> CreateGeometryBucket(uint32_t vertexCount, uint32_t triangleCount, uint32_t format,
                                                  const Material& material) override;
    OrmoPtr<IDffSeq> CreateDffSeq() override;
    // Whoever else uses the first model sees the attached parts as well, since no copy is made.
    OrmoPtr<IDff> MergeDffs(IDffSeq* models) override;

    OrmoPtr<IBillboard> CreateBillboard(uint32_t format, uint32_t quadCount) override;
    OrmoPtr<ISky> CreateSky() override;
    OrmoPtr<IParticleEmitter> CreateParticleEmitter(uint32_t flags) override;
    OrmoPtr<IMotionTrail> CreateMotionTrail() override;
    OrmoPtr<ITerrain> CreateTerrain() override;

    OrmoPtr<ITextureDict> CreateTextureDict() override;
    // The result can have larger sides and a simpler format than asked for, so read both from the
    // texture instead of assuming them. Null when even kFormatR5G6B5 is refused.
    OrmoPtr<ITexture> CreateTexture(uint32_t width, uint32_t height, PixelFormat format, AlphaMode alphaMode,
                                    const Color& color, bool renderTarget) override;

    // This and the animation objects below come from makers in the table of kinds, so the matching
    // maker has to be registered before the call.
    OrmoPtr<ISpline> CreateSpline() override;
    OrmoPtr<IIkModifier> CreateIkModifier(int32_t rootNode, int32_t middleNode, int32_t endNode, uint32_t flags,
                                          CMatrix* target) override;
    OrmoPtr<IBoneTransformModifier> CreateBoneTransformModifier(int32_t node, uint32_t flags,
                                                                const CMatrix* source) override;
    OrmoPtr<IAnimation> CreateAnimation(IAnimationData* data) override;
    OrmoPtr<IHierarchicalAnimationBlend> CreateAnimationBlend(IClump* clump) override;
    OrmoPtr<IHierarchicalAnimationSub> CreateAnimationSub(IClump* clump) override;
    OrmoPtr<IExpressionController> CreateExpressionController() override;

private:
    // A reference and not a copy, so a maker entered in the table after the core was built is
    // still found.
    const RenderKinds& m_kinds;
    ModelVariantNames m_modelVariantNames{};
    std::string m_strTexturePath;
    bool m_bCoreFlag = true;
    bool m_bSquareTexturesOnly = false;
    // Off at the start, so until SetRenderToTexture(true) even a request for a render target gets
    // an ordinary texture raster.
    bool m_bRenderToTexture = false;

    // The render target stops the kit when it dies, so it is declared first and goes last.
    OrmoPtr<IRenderTarget> m_renderTarget;
    // Null until first asked for. Members are destroyed in reverse order, so a new member that
    // holds kit objects belongs below the render target, to be released while the kit still runs.
    OrmoPtr<ICollisionMgr> m_collisionMgr;
    OrmoPtr<IRenderUtilityMgr> m_renderUtilityMgr;
    // Matches the kit's current dictionary as long as changes go through SetCurrentTextureDict.
    OrmoPtr<ITextureDict> m_textureDict;
};

}  // namespace ormo
