/*
 * Picks the concrete class behind each animation interface, so that callers need only the
 * interfaces. Playback objects are chosen by asking the data which interface it has, while mixers
 * are made first and then fitted to a clump. RegisterAnimationKinds puts most of these functions
 * into render's table, together with two tests that tell which data a skeleton mixer or a material
 * animation can take.
 */
#include "engine/anim/animation_factory.h"

#include "engine/anim/database/anim_db.h"
#include "engine/anim/expression/expression_controller.h"
#include "engine/anim/skeletal/hierarchical_animation_blend.h"
#include "engine/anim/skeletal/hierarchical_animation_sub.h"
#include "engine/anim/skeletal/hierarchical_animation_transition.h"
#include "engine/anim/skeletal/skeletal_modifiers.h"
#include "engine/anim/spline/spline.h"
#include "engine/anim/spline/spline_animation.h"
#include "engine/anim/texture_coord_animation.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/render_kinds.h"

namespace ormo {
namespace {

template <class T>
OrmoPtr<T> CreateMixer(IClump* clump) {
    // A failed creation skips the fitting and is passed on as null.
    const OrmoPtr<T> mixer = CreateObject<T>();
    if (mixer) mixer->CreateInterpolatorFrom(clump);
    return mixer;
}

// The first interface that matches decides, so data that offered both a spline and a skeletal
// interface would be played as a spline.
OrmoPtr<IAnimation> CreatePlayerOf(const IAnimationData& data) {
    if (data.QueryInterface<ISpline>()) return CreateObject<CSplineAnimation>();
    if (data.QueryInterface<IHierarchicalAnimationData>()) return CreateObject<CHierarchicalAnimation>();
    if (data.QueryInterface<ITextureCoordAnimationData>()) return CreateTextureCoordAnimation();
    return nullptr;
}

// The transition class serves as the general skeleton mixer; the blend and the sub have makers of
// their own below.
OrmoPtr<ISkeletonMixer> CreateSkeletonMixer(IClump* clump) {
    return CreateMixer<CHierarchicalAnimationTransition>(clump);
}

// The same question that makes CreatePlayerOf choose a skeletal player, so the two must change
// together.
bool PosesSkeleton(IAnimationData* data) {
    return QueryPtr<IHierarchicalAnimationData>(data) != nullptr;
}

// Makes the same class as CreateTextureCoordAnimation, but hands it out under the interface that
// the table's entry deals in.
OrmoPtr<IMaterialAnimation> CreateMaterialAnimation() {
    return CreateObject<CTextureCoordAnimation>();
}

bool AnimatesMaterials(IAnimationData* data) {
    return QueryPtr<ITextureCoordAnimationData>(data) != nullptr;
}

}  // namespace

OrmoPtr<IAnimation> CreateAnimation(IAnimationData* data) {
    // Null data and data of an unknown kind both end as null here, and SetData is then skipped.
    const OrmoPtr<IAnimation> animation = data ? CreatePlayerOf(*data) : nullptr;
    if (animation) animation->SetData(data);
    return animation;
}

OrmoPtr<IHierarchicalAnimationBlend> CreateAnimationBlend(IClump* clump) {
    return CreateMixer<CHierarchicalAnimationBlend>(clump);
}

OrmoPtr<IHierarchicalAnimationSub> CreateAnimationSub(IClump* clump) {
    return CreateMixer<CHierarchicalAnimationSub>(clump);
}

OrmoPtr<ITextureCoordAnimation> CreateTextureCoordAnimation() {
    return CreateObject<CTextureCoordAnimation>();
}

OrmoPtr<ISpline> CreateSpline() {
    return CreateInitialised<CSpline>();
}

OrmoPtr<IIkModifier> CreateIkModifier(int root, int middle, int end, uint32_t flags, CMatrix* target) {
    return CreateInitialised<CIkModifier>(root, middle, end, flags, target);
}

OrmoPtr<IBoneTransformModifier> CreateBoneTransformModifier(int node, uint32_t flags, const CMatrix* source) {
    return CreateInitialised<CBoneTransformModifier>(node, flags, source);
}

OrmoPtr<IExpressionController> CreateExpressionController() {
    return CreateInitialised<CExpressionController>();
}

OrmoPtr<IAnimDB> CreateAnimDB() {
    return CreateObject<CAnimDB>();
}

// A maker and its test belong together: `posesSkeleton` tells which data suits `skeletonMixer`,
// and `animatesMaterials` does so for `materialAnimation`. CreateTextureCoordAnimation and
// CreateAnimDB have no entry and are called directly.
void RegisterAnimationKinds(RenderKinds& kinds) {
    AnimationMakers& makers = kinds.animations;
    FillEntry(makers.animation, CreateAnimation, "animations");
    FillEntry(makers.animationBlend, CreateAnimationBlend, "animation blends");
    FillEntry(makers.animationSub, CreateAnimationSub, "animation subs");
    FillEntry(makers.spline, CreateSpline, "splines");
    FillEntry(makers.ikModifier, CreateIkModifier, "IK modifiers");
    FillEntry(makers.boneTransformModifier, CreateBoneTransformModifier, "bone transform modifiers");
    FillEntry(makers.expressionController, CreateExpressionController, "expression controllers");
    FillEntry(makers.skeletonMixer, CreateSkeletonMixer, "skeleton mixers");
    FillEntry(makers.posesSkeleton, PosesSkeleton, "skeleton mixers' data");
    FillEntry(makers.materialAnimation, CreateMaterialAnimation, "material animations");
    FillEntry(makers.animatesMaterials, AnimatesMaterials, "material animations' data");
}

}  // namespace ormo
