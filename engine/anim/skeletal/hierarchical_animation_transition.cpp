/*
 * Plays one skeletal animation at a time and cross-fades to the next. A request sets the target;
 * it then waits in m_pending until the source's time is inside the window, fades under the weight
 * ramp, and ends in Finish, where the target becomes the source. Update runs the animations before
 * the ramp and writes the mixed pose last. A request during a fade freezes the pose shown and
 * fades on from there. While there is a source there is also a target, which ApplyPose relies on.
 */
#include "engine/anim/skeletal/hierarchical_animation_transition.h"

#include "engine/core/io/byte_writer.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr float kShortestBlend = 0.0001f;  // seconds

/// An animation's state inside the mixer's, with its size behind it. A missing animation has an empty one.
void WriteNestedState(const IAnimation* animation, CByteWriter& writer) {
    // The size is known only after the state is written, and it goes behind the state because
    // reading starts at the end.
    const size_t start = writer.GetSize();
    if (const auto* impl = dynamic_cast<const CAnimationImpl*>(animation)) impl->WriteState(writer);
    writer.WriteU32(static_cast<uint32_t>(writer.GetSize() - start));
}

bool ReadNestedState(IAnimation* animation, std::span<const uint8_t> bytes, CAnimStateReader::Pass pass) {
    CAnimStateReader state(bytes, pass);
    auto* impl = dynamic_cast<CAnimationImpl*>(animation);
    // Leftover bytes mean that the block was written by another kind of animation, so they count
    // as a failure.
    return impl && impl->ReadState(state) && state.IsEmpty();
}

}  // namespace

// Two spares are enough: one can be the source while the other takes the new data.
CHierarchicalAnimationTransition::CHierarchicalAnimationTransition()
    : m_pWeightRamp(CreateObject<CFloatAnimation>()),
      m_spares{CreateObject<CHierarchicalAnimation>(), CreateObject<CHierarchicalAnimation>()} {}

void CHierarchicalAnimationTransition::SetLoopCount(uint32_t count) {
    // Goes to the target during a fade; the animation being faded out keeps its own setting.
    if (IAnimation* active = GetActive()) active->SetLoopCount(count);
}

void CHierarchicalAnimationTransition::SetSpeed(float speed) {
    if (IAnimation* active = GetActive()) active->SetSpeed(speed);
}

float CHierarchicalAnimationTransition::GetTime() const {
    return GetActive() ? GetActive()->GetTime() : 0;
}

OrmoPtr<IAnimationData> CHierarchicalAnimationTransition::GetData() const {
    return GetActive() ? GetActive()->GetData() : nullptr;
}

CHierarchicalAnimation* CHierarchicalAnimationTransition::GetNextSpare() const {
    // During a fade this can be the running target itself. Restarting it does no harm to the
    // picture, because StartBlend freezes the mixer's output and not the spare's pose.
    return m_spares[m_pSource.Get() == m_spares[0].Get() ? 1 : 0];
}

void CHierarchicalAnimationTransition::PlayData(IAnimationData* data, float blendSeconds, float windowStart,
                                                float windowEnd) {
    // Checked before the spare is touched, so refused data can't stop a running animation.
    if (!QueryPtr<IHierarchicalAnimationData>(data)) return;
    CHierarchicalAnimation* spare = GetNextSpare();
    Restart(*spare, data);
    PlayAnimation(spare, blendSeconds, windowStart, windowEnd);
}

void CHierarchicalAnimationTransition::PlayAnimation(IAnimation* animation, float blendSeconds, float windowStart,
                                                     float windowEnd) {
    auto target = QueryPtr<IHierarchicalAnimationBase>(animation);
    if (!target || animation == this) return;
    m_pTarget = std::move(target);
    // A newer request replaces one that still waits for its window.
    m_pending.reset();

    if (!m_pSource) {
        // With nothing to fade from, the target becomes the source at once.
        Finish();
        ApplyPose(0);  // The skeleton may be drawn before the first update.
    } else if (m_bBlending) {
        // The running fade has just lost its target, so waiting for a window would make the pose jump.
        StartBlend(blendSeconds);
    } else {
        m_pending = {blendSeconds, windowStart, windowEnd};
        // Tried at once, so a request without a window starts its fade in this call.
        CheckWindow();
    }
}

void CHierarchicalAnimationTransition::CheckWindow() {
    // A copy, because m_pending is emptied before the blend time is used.
    const Request request = *m_pending;
    const float time = m_pSource->GetTime();
    // Equal bounds mean no window. The end is excluded: a window from 0.2 to 0.5 lets a fade start
    // at 0.2 but not at 0.5.
    if (request.windowStart != request.windowEnd && (time < request.windowStart || time >= request.windowEnd)) return;
    m_pending.reset();
    StartBlend(request.blendSeconds);
}

void CHierarchicalAnimationTransition::StartBlend(float seconds) {
    // The negated comparison also sends a time that is not a number down the path without a fade.
    if (!(seconds > kShortestBlend)) {
        Finish();
        return;
    }
    RestartWeight(seconds);
    // m_bBlending still tells whether a fade was running before this one, so it must be set only
    // after this test.
    if (m_bBlending && GetInterpolator()) {
        m_frozenPose = *GetInterpolator();
        m_bFrozen = true;
    }
    m_bBlending = true;
}

void CHierarchicalAnimationTransition::RestartWeight(float seconds) {
    m_pWeightRamp->Stop();
    m_pWeightRamp->SetDuration(seconds);
    // One run only, since a repeat would take the weight back to 0.
    m_pWeightRamp->SetLoopCount(1);
    m_pWeightRamp->Play();
}

void CHierarchicalAnimationTransition::Finish() {
    // The target stays set, so source and target are now the same animation.
    m_pSource = m_pTarget;
    m_bBlending = false;
    m_bFrozen = false;
}

void CHierarchicalAnimationTransition::Update(float seconds) {
    SetUpdateResult(kAnimNotPlaying);
    if (!m_pSource) return;
    // The window is compared with the source's time before this update moves it.
    if (m_pending) CheckWindow();

    // Held here, since their events may make new requests. One that fades into itself must not run at double speed.
    const OrmoPtr<IAnimation> active = GetActive();
    const OrmoPtr<IAnimation> source = m_pSource;
    // A frozen source no longer adds to the pose, so it isn't updated.
    if (!m_bFrozen && source != active) source->Update(seconds);
    active->Update(seconds);
    SetUpdateResult(active->GetUpdateResult());

    if (m_bBlending) {
        m_pWeightRamp->Update(seconds);
        // Finish comes before the pose is applied: the former target is then the source, and a
        // weight of 0 copies it whole.
        if (m_pWeightRamp->GetValue() >= kFullWeight) Finish();
    }
    ApplyPose(m_bBlending ? m_pWeightRamp->GetValue() : 0);
    AdvanceEventTrack(seconds);
}

bool CHierarchicalAnimationTransition::Advance(float seconds) {
    ORMO_CHECK_MAIN_THREAD();
    Update(seconds);
    // True just for the update in which the active animation reports its end.
    return GetUpdateResult() == kAnimEnded;
}

void CHierarchicalAnimationTransition::ApplyPose(float weight) {
    kit::CInterpolator* output = GetInterpolator();
    const kit::CInterpolator* from = m_bFrozen ? &m_frozenPose : m_pSource->GetInterpolator();
    const kit::CInterpolator* to = m_pTarget->GetInterpolator();
    if (!output || !from) return;
    // The copy also covers the nodes that the target doesn't have.
    output->CopyFrom(*from);
    if (to && weight > kNoWeight) output->Blend(*from, *to, weight);
}

void CHierarchicalAnimationTransition::WriteState(CByteWriter& writer) const {
    CHierarchicalAnimationBase::WriteState(writer);
    WriteNestedState(m_pSource, writer);
    if (m_bBlending) {
        WriteNestedState(m_pTarget, writer);
        m_pWeightRamp->WriteState(writer);
    }
    // Written behind the optional target and ramp, so that reading meets it first and knows
    // whether they are there.
    writer.WriteU8(m_bBlending);
}

bool CHierarchicalAnimationTransition::ReadState(CAnimStateReader& state) {
    CByteReader flag = state.Take(1);
    const bool blending = flag.ReadU8() != 0;
    if (!flag.IsOk()) return false;

    // The saved animations go into the present ones, or into the spares where the mixer has none.
    OrmoPtr<IHierarchicalAnimationBase> source = m_pSource ? m_pSource.Get() : m_spares[1].Get();
    OrmoPtr<IHierarchicalAnimationBase> target = source;
    if (blending) {
        // Without a source, GetNextSpare gives spare 0, while the source state goes into spare 1,
        // so the two never share an animation.
        target = m_bBlending ? m_pTarget.Get() : GetNextSpare();
        // The reverse of the writing order: ramp, target, source, and the base's part at the end.
        if (!m_pWeightRamp->ReadState(state)) return false;
        const auto targetState = state.TakeBlock();
        if (!targetState || !ReadNestedState(target, *targetState, state.GetPass())) return false;
    }
    const auto sourceState = state.TakeBlock();
    if (!sourceState) return false;
    // An empty source block is accepted only without a fade and leaves the mixer with no source,
    // as before its first request.
    const bool idle = sourceState->empty() && !blending;
    if (!idle && !ReadNestedState(source, *sourceState, state.GetPass())) return false;

    // The mixer's own fields change only in the applying pass, after the nested states have been
    // read.
    if (state.IsApplying()) {
        m_pSource = idle ? nullptr : source;
        m_pTarget = idle ? nullptr : target;
        m_pending.reset();
        m_bBlending = blending;
        // The frozen pose isn't part of the state, so a restored fade starts from the source's own
        // pose.
        m_bFrozen = false;
    }
    return CHierarchicalAnimationBase::ReadState(state);
}

}  // namespace ormo
