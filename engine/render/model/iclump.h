/// One instance of a model in the scene, with its skeleton, animation, levels of detail, shadow and collision volume.
///
/// Give it a model with SetDff, Run it, Advance it once a frame, and either Render it or add it to a world. An
/// operation that needs a model or a skeleton does nothing without one, and answers null, false, 0 or -1.
/// It sends SCENE_STOP to its listeners when its skeletal animation ends.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/math/matrix.h"
#include "engine/render/core/render_element.h"

namespace kit {
class CClump;
class CHierarchy;
class CInterpolator;
class CTexture;
}  // namespace kit

namespace ormo {

class IAnimation;
class IAnimationData;
class IAtomic;
class IBox;
class ICollisionMgr;
class ICollisionVolume;
class IDff;
class IFrame;
class ILight;
class IShadowTexture;
class ISkeletalModifier;
class ISphere;
class ITexture;
class IWorld;

using IAtomicSeq = ISeq<OrmoPtr<IAtomic>>;

/// The order in which a clump's own Render draws its translucent atomics, after the others.
enum AlphaSortMode : int32_t {
    kAlphaSortOff,
    kAlphaSortByDistance,     ///< The farthest first.
    kAlphaSortByTextureName,  ///< By the number in the last three characters of the first texture's name.
};

struct ClumpBoneEntry {
    int32_t nodeIndex = 0;
    const CMatrix* matrix = nullptr;
    const ClumpBoneEntry* parent = nullptr;
};

/// One entry for each skeleton node, in node order.
struct ClumpBoneTable {
    std::vector<ClumpBoneEntry> entries;
    const kit::CHierarchy* skeleton = nullptr;
};

class IClump : public virtual IRenderElement {
public:
    using LodDistances = std::array<float, 5>;

    // The model.

    /// Replaces the model, and with it the frame, the animations and the frame links. Null unloads.
    virtual void SetDff(IDff* model) = 0;
    virtual OrmoPtr<IDff> GetDff() const = 0;
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual OrmoPtr<IAtomicSeq> GetAtomics() const = 0;
    /// An AlphaSortMode.
    virtual void SetSortAlphaAtomics(int32_t mode) = 0;
    virtual int32_t GetSortAlphaAtomics() const = 0;
    /// Both are only stored.
    virtual void SetUserFloat(float value) = 0;
    virtual float GetUserFloat() const = 0;
    virtual void SetUserInt(int32_t value) = 0;
    virtual int32_t GetUserInt() const = 0;

    // Animation.

    /// Blends over to the animation once the one that plays is inside the window; an empty window means at once.
    /// The caller starts an animation object itself.
    virtual void PlayAnimationObject(IAnimation* animation, float blendTime = 0, float windowStart = 0,
                                     float windowEnd = 0) = 0;
    virtual void PlayAnimationData(IAnimationData* data, float blendTime = 0, float windowStart = 0,
                                   float windowEnd = 0) = 0;
    /// With the default blend time. Does nothing until one of the two above has been called.
    virtual void PlayAnimation(IAnimationData* data) = 0;
    virtual void SetBlendTime(float seconds) = 0;
    virtual float GetBlendTime() const = 0;
    virtual OrmoPtr<IAnimationData> GetAnimationData() const = 0;
    virtual void PlayUVAnimation(IAnimationData* data) = 0;
    /// Answers `state`.
    virtual OrmoPtr<IByteSeq> SaveAnimationState(IByteSeq* state) = 0;
    virtual void LoadAnimationState(IByteSeq* state) = 0;

    // The skeleton. A node's id comes from the model's file; its index is its place in the skeleton.

    virtual kit::CHierarchy* GetSkeleton() const = 0;
    virtual int32_t GetNodeIndex(int32_t nodeId) const = 0;
    /// Also finds the frames of a model without a skeleton.
    virtual OrmoPtr<IFrame> GetNodeFrame(int32_t nodeId) = 0;
    /// The node's place in the world as last computed. `node` is an index, or an id in a model without a skeleton.
    virtual const CMatrix* GetNodeMatrix(int32_t node) const = 0;
    virtual void SetBindPose() = 0;
    /// Computes the bone matrices from the animation, or from the node frames while none has played. `chain` limits
    /// that to a list of node indices, each the parent of the next, of which the first is already up to date.
    virtual void UpdateSkeleton(std::span<const int32_t> chain = {}) = 0;
    virtual void RefreshSkeleton(std::span<const int32_t> chain = {}) = 0;
    /// Also moves the frames that are attached to nodes.
    virtual void UpdateSkeletonAndLinks() = 0;
    /// Plays animations with the model's own bone lengths. The height is that of the root they were made for.
    virtual void SetRetarget(bool retarget) = 0;
    [[nodiscard]] virtual bool GetRetarget() const = 0;
    virtual void SetRetargetHeight(float height) = 0;
    virtual float GetRetargetHeight() const = 0;
    /// A new one with a pose for each node.
    virtual std::shared_ptr<kit::CInterpolator> CreateInterpolator() const = 0;
    /// A new one holding the node frames' present placements.
    virtual std::shared_ptr<kit::CInterpolator> BuildCurrentPose() = 0;
    /// The correction pose of mirrored playback, built from the current pose on the first request for each model.
    virtual std::shared_ptr<kit::CInterpolator> BuildReferencePose() = 0;
    virtual std::shared_ptr<kit::CInterpolator> GetReferencePose() = 0;
    /// Draws the bones as lines in place of the model.
    virtual void SetShowSkeleton(bool show) = 0;
    [[nodiscard]] virtual bool GetShowSkeleton() const = 0;
    /// Null unless the skeleton is shown.
    virtual const ClumpBoneTable* GetBoneTable() const = 0;
    /// Makes `frame`, which leaves its parent, follow a node at each UpdateSkeletonAndLinks.
    virtual void AttachFrameToNode(IFrame* frame, int32_t nodeId) = 0;
    virtual void DetachFrameFromNode(IFrame* frame) = 0;
    /// Hides or shows the atomic that hangs on the node.
    virtual void HideNodeAtomic(int32_t nodeIndex, bool hide) = 0;

    // Skeletal modifiers. Advance moves their time on, and UpdateAttached applies them.

    /// Answers the modifier's index.
    virtual int32_t AttachObject(ISkeletalModifier* modifier) = 0;
    /// The last modifier takes the freed index.
    virtual void DetachObject(ISkeletalModifier* modifier) = 0;
    virtual int32_t FindAttachedObject(ISkeletalModifier* modifier) const = 0;
    virtual uint32_t GetAttachedCount() const = 0;
    virtual OrmoPtr<ISkeletalModifier> GetAttached(uint32_t index) const = 0;
    virtual void UpdateAttached() = 0;
    /// Applies a modifier once without keeping it.
    [[nodiscard]] virtual bool ApplyModifier(ISkeletalModifier* modifier) = 0;

    // Levels of detail: 0 is the coarsest and 4 the full model.

    /// Draws the geometry of `lodClump`, atomic for atomic, beyond `distance` along the camera's view.
    virtual void SetLod(int32_t level, const kit::CClump* lodClump, float distance) = 0;
    virtual void SetLodValue(int32_t level, float distance) = 0;
    virtual float GetLodValue(int32_t level) const = 0;
    virtual void SetLodValues(const LodDistances& distances) = 0;
    virtual void ClearLods() = 0;
    virtual void SetAutoLod(bool automatic) = 0;
    [[nodiscard]] virtual bool GetAutoLod() const = 0;
    /// Turns the automatic choice off. Nothing while the clump has no levels.
    virtual void SetFixedLod(int32_t level) = 0;

    // Textures. A material is found by an exact alias, or else by its texture's name in any case.
    // Materials are shared by all instances of a model.

    /// The number of materials that have a texture.
    virtual uint32_t GetTextureCount() const = 0;
    /// Valid until that material's texture changes.
    virtual std::string_view GetTextureName(uint32_t index) const = 0;
    /// False when either name is an alias already, or no texture is called `name`.
    [[nodiscard]] virtual bool AddMaterialAlias(std::string_view name, std::string_view alias) = 0;
    [[nodiscard]] virtual bool RemoveMaterialAlias(std::string_view alias) = 0;
    virtual OrmoPtr<ITexture> GetTexture(std::string_view name) const = 0;
    /// Whether the material has `texture`'s pixels; unlike GetTexture it makes nothing.
    [[nodiscard]] virtual bool ShowsTexture(std::string_view name, const ITexture& texture) const = 0;
    /// On the first material found. The texture takes over the addressing of the one it replaces.
    [[nodiscard]] virtual bool SetTexture(std::string_view name, ITexture* texture) = 0;
    /// On every material whose texture has that name.
    virtual void ReplaceTexture(std::string_view name, const std::shared_ptr<kit::CTexture>& texture) = 0;
    /// The new texture is read by name; nothing changes when that fails.
    virtual void ReplaceTextureByName(std::string_view name, std::string_view textureName) = 0;
    virtual void SetAllTextures(const std::shared_ptr<kit::CTexture>& texture) = 0;
    virtual void SetAllTexturesByName(std::string_view textureName) = 0;
    /// Makes the textured materials reflect `texture`, which turns with the light.
    virtual void ApplyEnvironmentMap(ITexture* texture, ILight* light) = 0;
    /// Also the strength of every environment map applied from now on, to any clump.
    virtual void SetEnvironmentMapCoefficient(float coefficient) = 0;

    // Bounds, collision and shadow.

    /// In the world.
    virtual OrmoPtr<ISphere> GetBoundingSphere() = 0;
    /// Around the atomics' spheres, each as it lies in its own space.
    virtual OrmoPtr<ISphere> GetLocalBoundingSphere() = 0;
    /// `flags` is a set of BoundsFlags. The same box is answered each time.
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t flags) = 0;
    virtual OrmoPtr<ICollisionVolume> GetCollisionVolume() const = 0;
    /// A box or sphere volume; any other type keeps the present one. With `perAtomic`, each atomic that the manager's
    /// world knows gets a volume of its triangles too. Answers the clump's volume.
    virtual OrmoPtr<ICollisionVolume> CreateCollisionVolume(int32_t type, ICollisionMgr* manager, bool perAtomic) = 0;
    virtual OrmoPtr<ICollisionVolume> SetCollisionVolume(ICollisionVolume* volume, ICollisionMgr* manager,
                                                         bool perAtomic) = 0;
    /// Makes a shadow when `on` and there is none; in every other case it removes the shadow. A clump and its shadow
    /// hold each other, so whoever enables one must also switch it off.
    virtual void EnableShadow(bool on, IWorld* world) = 0;
    virtual void SetShadowTexture(IShadowTexture* shadow) = 0;
    virtual OrmoPtr<IShadowTexture> GetShadowTexture() const = 0;
};

}  // namespace ormo
