/// The table of what render makes or calls of the folders above it: animations, splines, skeletal modifiers and
/// expressions (anim), the collision manager (collision), the letters of a text (text) and the graphics formats that a
/// render target registers (formats). Each of those folders fills its entries in its own Register...Kinds, which
/// RegisterEngineKinds calls once at start-up on the engine's table, before the first engine system is made.
///
/// The graphics core is made on a table (the engine's, unless a test hands it one of its own), and the render objects
/// that need one of its entries (clumps, textures that draw text, render targets) use the engine core's. Asking for an
/// entry that no folder filled is a broken contract naming it (kind_table.h). Filled on the main thread; once filled,
/// the table is only read, from any thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/object/object.h"
#include "engine/core/system/kind_table.h"

namespace ormo {

class CMatrix;
class IAnimation;
class IAnimationData;
class IBoneTransformModifier;
class IClump;
class ICollisionMgr;
class IExpressionController;
class IHierarchicalAnimationBlend;
class IHierarchicalAnimationSub;
class IIkModifier;
class ILetterBlock;
class IMaterialAnimation;
class IResourceManager;
class ISkeletonMixer;
class ISpline;

struct AnimationMakers {
    // For the graphics core's factories of the same names.
    OrmoPtr<IAnimation> (*animation)(IAnimationData* data) = nullptr;
    OrmoPtr<IHierarchicalAnimationBlend> (*animationBlend)(IClump* clump) = nullptr;
    OrmoPtr<IHierarchicalAnimationSub> (*animationSub)(IClump* clump) = nullptr;
    OrmoPtr<ISpline> (*spline)() = nullptr;
    OrmoPtr<IIkModifier> (*ikModifier)(int root, int middle, int end, uint32_t flags, CMatrix* target) = nullptr;
    OrmoPtr<IBoneTransformModifier> (*boneTransformModifier)(int node, uint32_t flags, const CMatrix* source) = nullptr;
    OrmoPtr<IExpressionController> (*expressionController)() = nullptr;

    // For a clump's own animations.
    /// With a pose that fits the clump's skeleton.
    OrmoPtr<ISkeletonMixer> (*skeletonMixer)(IClump* clump) = nullptr;
    /// Whether the mixer plays `data`, which may be null.
    bool (*posesSkeleton)(IAnimationData* data) = nullptr;
    OrmoPtr<IMaterialAnimation> (*materialAnimation)() = nullptr;
    /// Whether a material animation plays `data`, which may be null.
    bool (*animatesMaterials)(IAnimationData* data) = nullptr;
};

struct RenderKinds {
    AnimationMakers animations;
    /// Made once, on the graphics core's first GetCollisionMgr.
    OrmoPtr<ICollisionMgr> (*collisionMgr)() = nullptr;
    /// The text laid out in the named font with a billboard for each letter; null when there is no such font.
    OrmoPtr<ILetterBlock> (*letterBlock)(std::string_view text, std::string_view fontName) = nullptr;
    /// A render target registers these with the resource manager as it starts, and takes them back as it goes. False
    /// fails the start.
    bool (*registerGraphicsFormats)(IResourceManager& resources) = nullptr;
    void (*unregisterGraphicsFormats)(IResourceManager& resources) = nullptr;
};

/// The engine's table, empty until the higher folders fill it. From the first call on it can no longer be filled.
const RenderKinds& GetRenderKinds();
/// The engine's table, for RegisterEngineKinds to fill; a broken contract once it has been read.
RenderKinds& GetRenderKindsToFill();

}  // namespace ormo
