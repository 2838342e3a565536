/// Makes the animation objects, ready for use; null on failure. The graphics core's factories and a clump's own
/// animations come here through render's table (render_kinds.h), which RegisterAnimationKinds fills.
#pragma once

#include <cstdint>

#include "engine/core/object/object.h"

namespace ormo {

class CMatrix;
class IAnimation;
class IAnimationData;
class IAnimDB;
class IBoneTransformModifier;
class IClump;
class IExpressionController;
class IHierarchicalAnimationBlend;
class IHierarchicalAnimationSub;
class IIkModifier;
class ISpline;
class ITextureCoordAnimation;
struct RenderKinds;

/// The kind that plays `data`, stopped at time 0; null for data that no kind plays.
OrmoPtr<IAnimation> CreateAnimation(IAnimationData* data);

/// These have an output pose that fits the clump's skeleton.
OrmoPtr<IHierarchicalAnimationBlend> CreateAnimationBlend(IClump* clump);
OrmoPtr<IHierarchicalAnimationSub> CreateAnimationSub(IClump* clump);

OrmoPtr<ITextureCoordAnimation> CreateTextureCoordAnimation();
OrmoPtr<ISpline> CreateSpline();
OrmoPtr<IIkModifier> CreateIkModifier(int root, int middle, int end, uint32_t flags, CMatrix* target);
OrmoPtr<IBoneTransformModifier> CreateBoneTransformModifier(int node, uint32_t flags, const CMatrix* source);
OrmoPtr<IExpressionController> CreateExpressionController();
OrmoPtr<IAnimDB> CreateAnimDB();

/// Fills the animation makers of a table of render's; called once by RegisterEngineKinds on the engine's.
void RegisterAnimationKinds(RenderKinds& kinds);

}  // namespace ormo
