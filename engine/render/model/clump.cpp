/*
 * Ties a model to what one instance of it needs: wrapped atomics, a skeleton, animation, alpha
 * sorting and a shadow. SetDff takes the old model apart with Unload and builds the new one up
 * with Load. The skeleton mixer is made when an animation is first played; Advance then steps it
 * before the material animation and the attached modifiers. Render draws either the bones or the
 * atomics, and the shadow last. The makers of the animation objects come from the graphics core,
 * where they are registered.
 */
#include "engine/render/model/clump.h"

#include <utility>

#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/frame.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/iclump_animation.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "engine/render/model/shadow_texture.h"
#include "platform/kit/clump.h"
#include "platform/kit/hierarchy.h"

namespace ormo {
namespace {

/// Whether the registered test accepts `data`; false without one.
/// Those of the engine's graphics core.
const AnimationMakers& GetAnimationMakers() {
    return GetSystemPtr<CCore>()->GetKinds().animations;
}

}  // namespace

// The model may outlive this clump, so its skeleton has to get its own interpolator back and its
// atomics have to leave the alpha sorter.
CClump::~CClump() {
    Unload();
}

bool CClump::Init() {
    m_atomics = CreateObject<CAtomicSeq>();
    return m_atomics != nullptr;
}

void CClump::SetDff(IDff* model) {
    OrmoPtr<IDff> held = model;  // it may be the present model, which Unload releases
    Unload();
    m_model = std::move(held);
    if (!m_model) return;

    // Load wraps whichever clump is current, so the full model is made current for it. The
    // caller's slot is put back at the end.
    const int32_t slot = m_model->GetCurrentClumpIndex();
    m_model->SetCurrentClump(kFullModelSlot);
    Load();
    // This only makes the lower levels known. They show once the owner gives them to the full model with SetLod.
    for (int32_t level = kFullModelSlot - 1; level >= 0; --level) {
        if (!m_model->HasClump(level)) continue;
        m_model->SetCurrentClump(level);
        // GetKitClump follows the current slot, so here it gives the clump of this level.
        SetLod(level, GetKitClump(), 0);
    }
    m_model->SetCurrentClump(slot);
}

void CClump::Unload() {
    if (!m_model) return;
    if (!m_lodAtomics.empty()) ClearLods();
    m_alphaSorter.SetUp(nullptr, m_nSortMode);
    m_materialAliases.clear();
    m_uvAnimation.Reset();
    if (m_transition) {
        // The mixer lets go of the skeleton before the saved interpolator goes back in. Both steps
        // need m_skeleton, which is reset further down.
        m_transition->DetachSkeleton();
        m_skeleton->SetInterpolator(std::move(m_savedInterpolator));
        m_transition.Reset();
    }

    // All of these point into the model.
    m_modifiers.clear();
    m_frameLinks.clear();
    m_nodeFrames.clear();
    m_referencePose.reset();
    m_boneTable.reset();
    m_skeleton.reset();
    // The volume follows a matrix inside the frame, so it must let go before m_frame is reset.
    m_volume.Follow(nullptr);
    m_bounds.SetClump(nullptr);
    m_atomics->Resize(0);
    m_frame.Reset();
    m_model.Reset();
}

// Without a clump or its frame, the model stays set but the instance has no frame and no atomics.
void CClump::Load() {
    const std::shared_ptr<kit::CClump>& clump = m_model->GetClump();
    m_frame = clump ? CFrame::Wrap(clump->GetFrame()) : nullptr;
    if (!m_frame) return;

    BindSkeleton(*clump);
    RebuildBoneTable();
    for (const auto& atomic : clump->GetAtomics()) {
        if (const OrmoPtr<IAtomic> wrapper = CAtomic::Wrap(atomic)) m_atomics->Append(wrapper);
    }
    m_alphaSorter.SetUp(clump.get(), m_nSortMode);
    m_bounds.SetClump(clump);
    m_volume.Follow(&m_frame->GetMatrix());
}

void CClump::SetSortAlphaAtomics(int32_t mode) {
    // The exchange yields the old mode, so setting the same mode again doesn't sort the atomics
    // anew.
    if (std::exchange(m_nSortMode, mode) != mode) m_alphaSorter.SetUp(GetKitClump(), mode);
}

float CClump::GetTime() const {
    return m_transition ? m_transition->GetTime() : 0;
}

void CClump::SetLoopCount(uint32_t count) {
    CSceneElement::SetLoopCount(count);
    if (m_transition) m_transition->SetLoopCount(count);
}

void CClump::Advance(float seconds) {
    const OrmoPtr<IClump> keepAlive = this;  // a listener may let go of the clump
    if (IsRunning() && !IsPaused()) {
        // The rate applies to the animations but not to the modifiers: at a rate of 2, a frame of
        // 0.1 seconds moves the mixer by 0.2 and gives each modifier 0.1.
        const float step = seconds * GetRate();
        if (const auto transition = m_transition) {
            if (transition->Advance(step)) SendToListeners({.eventClass = CLASS_SCENE, .eventType = SCENE_STOP});
            UpdateSkeletonAndLinks();
        }
        if (m_uvAnimation) m_uvAnimation->Update(step);
        CSceneElement::Advance(step);
        for (const auto& modifier : m_modifiers) modifier->Update(seconds);
    }
    // Outside the test above, so the shadow is updated for a paused or stopped clump too.
    if (m_shadow) m_shadow->Update();
}

void CClump::Render(ICamera*) {
    kit::CClump* clump = GetKitClump();
    if (!clump) return;
    if (m_bShowSkeleton) {
        DrawBones();
    } else {
        m_alphaSorter.Render(*clump);
    }
    if (m_shadow) m_shadow->Render();
}

bool CClump::PrepareTransition() {
    if (m_transition || !m_skeleton) return m_transition != nullptr;
    m_transition = CallRegistered(GetAnimationMakers().skeletonMixer, "skeleton mixers", this);
    if (!m_transition) return false;
    // Saved before the mixer attaches itself, so that Unload can give the skeleton back what it
    // had.
    m_savedInterpolator = m_skeleton->GetInterpolator();
    m_transition->AttachSkeleton(m_skeleton.get());
    return true;
}

void CClump::PlayAnimationObject(IAnimation* animation, float blendTime, float windowStart, float windowEnd) {
    // The animation is tested first, so a null one doesn't cause a mixer to be made.
    if (animation && PrepareTransition()) m_transition->PlayAnimation(animation, blendTime, windowStart, windowEnd);
}

void CClump::PlayAnimationData(IAnimationData* data, float blendTime, float windowStart, float windowEnd) {
    if (CallRegistered(GetAnimationMakers().posesSkeleton, "skeleton mixers", data) && PrepareTransition())
        m_transition->PlayData(data, blendTime, windowStart, windowEnd);
}

void CClump::PlayAnimation(IAnimationData* data) {
    if (m_transition) PlayAnimationData(data, m_fBlendTime);
}

OrmoPtr<IAnimationData> CClump::GetAnimationData() const {
    return m_transition ? m_transition->GetData() : nullptr;
}

void CClump::PlayUVAnimation(IAnimationData* data) {
    if (!GetKitClump() || !CallRegistered(GetAnimationMakers().animatesMaterials, "material animations", data)) return;
    if (!m_uvAnimation) {
        m_uvAnimation = CallRegistered(GetAnimationMakers().materialAnimation, "material animations");
        if (!m_uvAnimation) return;
        // Done once, when the object is made. Later calls reuse it and only play other data.
        m_uvAnimation->ApplyTo(m_model);
    }
    m_uvAnimation->PlayOnMaterials(data);
}

OrmoPtr<IByteSeq> CClump::SaveAnimationState(IByteSeq* state) {
    if (m_transition && state) m_transition->SaveMixerState(*state);
    return state;
}

void CClump::LoadAnimationState(IByteSeq* state) {
    if (m_transition && state) m_transition->LoadMixerState(*state);
}

void CClump::EnableShadow(bool on, IWorld* world) {
    // The shadow needs this clump and the world, and a null result from its creation leaves the
    // clump without one.
    SetShadowTexture(on && !m_shadow ? CreateInitialised<CShadowTexture>(this, world) : nullptr);
}

void CClump::SetShadowTexture(IShadowTexture* shadow) {
    m_shadow = shadow;
}

}  // namespace ormo
