/// The graphics core: the factory of every render object, and the renderer-wide settings.
/// A factory answers null when its object can't be set up. The higher folders' objects that it hands out (animations,
/// splines, skeletal modifiers, expressions, the collision manager) are made by the makers in the core's table
/// (render_kinds.h): asking for one whose maker no folder registered is a broken contract. For the main thread, and
/// for the format handlers' loads, which a preload runs on its own thread while the resource manager's load lock keeps
/// every other load out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/math/matrix.h"
#include "engine/core/system/registry.h"
#include "engine/render/texture/itexture.h"

namespace platform {
class CWindow;
}

namespace ormo {

class IAnimation;
class IAnimationData;
class IAtomic;
class IBillboard;
class IBoneTransformModifier;
class IBox;
class ICamera;
class IClump;
class ICollisionMgr;
class IDff;
class IExpressionController;
class IFrame;
class IGeometryBucket;
class IHierarchicalAnimationBlend;
class IHierarchicalAnimationSub;
class IIkModifier;
class ILight;
class IMotionTrail;
class IParticleEmitter;
class IRenderTarget;
class IRenderUtilityMgr;
class ISky;
class ISphere;
class ISpline;
class ITerrain;
class IWorld;
struct Material;
struct VideoMode;

using IDffSeq = ISeq<OrmoPtr<IDff>>;

class ICore : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemCore;
    static constexpr uint32_t kModelVariantCount = 5;
    using ModelVariantNames = std::array<const char*, kModelVariantCount>;

    /// The folders, separated by ';', in which the kit looks for the images of textures.
    virtual void SetImagePath(std::string_view folders) = 0;
    virtual std::string GetImagePath() const = 0;
    /// When not empty, the model and world loaders search here instead of beside their file.
    virtual void SetTexturePath(std::string_view path) = 0;
    virtual const std::string& GetTexturePath() const = 0;
    /// The file-name suffix of each level of detail, or null for none. The texts are not copied.
    virtual void SetModelVariantNames(const ModelVariantNames& names) = 0;
    virtual const char* GetModelVariantName(uint32_t index) const = 0;
    virtual void SetCoreFlag(bool flag) = 0;
    [[nodiscard]] virtual bool GetCoreFlag() const = 0;
    /// Where the kit looks textures up by name; may be null.
    virtual void SetCurrentTextureDict(ITextureDict* dictionary) = 0;
    virtual OrmoPtr<ITextureDict> GetCurrentTextureDict() const = 0;
    virtual void SetSquareTexturesOnly(bool squareOnly) = 0;
    [[nodiscard]] virtual bool IsSquareTexturesOnly() const = 0;
    /// While off, which it is at first, CreateTexture makes no render-target textures.
    virtual void SetRenderToTexture(bool enabled) = 0;
    [[nodiscard]] virtual bool GetRenderToTexture() const = 0;

    /// The same object on every call.
    virtual OrmoPtr<ICollisionMgr> GetCollisionMgr() = 0;
    virtual OrmoPtr<IRenderUtilityMgr> GetRenderUtilityMgr() = 0;

    /// Becomes the current render target, which the core keeps alive.
    virtual OrmoPtr<IRenderTarget> CreateRenderTarget(const VideoMode& videoMode, int32_t mode) = 0;
    virtual OrmoPtr<IRenderTarget> CreateRenderTargetForWindow(const VideoMode& videoMode,
                                                               std::unique_ptr<platform::CWindow> window) = 0;
    virtual OrmoPtr<ICamera> CreateCamera() = 0;
    virtual OrmoPtr<ICamera> CreateCameraOnFrame(IFrame* frame) = 0;
    /// Needs a render-target texture.
    virtual OrmoPtr<ICamera> CreateTextureCamera(ITexture* texture) = 0;

    virtual OrmoPtr<IBox> CreateBox() = 0;
    virtual OrmoPtr<ISphere> CreateSphere() = 0;
    virtual OrmoPtr<IWorld> CreateWorld(IBox* bounds) = 0;
    /// `type` is a LightType; any other value gives a soft spot.
    virtual OrmoPtr<ILight> CreateLight(int32_t type) = 0;
    virtual OrmoPtr<IClump> CreateClump() = 0;
    /// `geometryFormat` is a set of GeometryFormat flags.
    virtual OrmoPtr<IAtomic> CreateAtomic(uint32_t geometryFormat) = 0;
    /// `format` is a set of BucketFormat flags.
    virtual OrmoPtr<IGeometryBucket> CreateGeometryBucket(uint32_t vertexCount, uint32_t triangleCount, uint32_t format,
                                                          const Material& material) = 0;
    virtual OrmoPtr<IDffSeq> CreateDffSeq() = 0;
    /// Hangs copies of the later models' atomics on the first model's skeleton, each at the bone with the id of its own
    /// frame, and answers the first model. An atomic whose bone is missing is left out.
    virtual OrmoPtr<IDff> MergeDffs(IDffSeq* models) = 0;

    /// `format` is a set of BucketFormat flags.
    virtual OrmoPtr<IBillboard> CreateBillboard(uint32_t format, uint32_t quadCount) = 0;
    virtual OrmoPtr<ISky> CreateSky() = 0;
    /// `flags` is a set of ParticleEmitterFlags.
    virtual OrmoPtr<IParticleEmitter> CreateParticleEmitter(uint32_t flags) = 0;
    virtual OrmoPtr<IMotionTrail> CreateMotionTrail() = 0;
    /// An empty terrain, for a palette and a map to be read into.
    virtual OrmoPtr<ITerrain> CreateTerrain() = 0;

    virtual OrmoPtr<ITextureDict> CreateTextureDict() = 0;
    /// Filled with `color`, and each side rounded up to a power of two.
    virtual OrmoPtr<ITexture> CreateTexture(uint32_t width, uint32_t height, PixelFormat format, AlphaMode alphaMode,
                                            const Color& color, bool renderTarget) = 0;

    virtual OrmoPtr<ISpline> CreateSpline() = 0;
    virtual OrmoPtr<IIkModifier> CreateIkModifier(int32_t rootNode, int32_t middleNode, int32_t endNode, uint32_t flags,
                                                  CMatrix* target) = 0;
    virtual OrmoPtr<IBoneTransformModifier> CreateBoneTransformModifier(int32_t node, uint32_t flags,
                                                                        const CMatrix* source) = 0;
    /// The kind of animation that fits the data, stopped at time 0.
    virtual OrmoPtr<IAnimation> CreateAnimation(IAnimationData* data) = 0;
    virtual OrmoPtr<IHierarchicalAnimationBlend> CreateAnimationBlend(IClump* clump) = 0;
    virtual OrmoPtr<IHierarchicalAnimationSub> CreateAnimationSub(IClump* clump) = 0;
    virtual OrmoPtr<IExpressionController> CreateExpressionController() = 0;
};

}  // namespace ormo
