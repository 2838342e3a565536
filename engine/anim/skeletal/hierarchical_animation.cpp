/*
 * Plays skeletal keyframes into an interpolator, which holds the resulting pose and is handed to
 * the attached skeleton. The base class ties interpolator and skeleton together, in whichever
 * order the two arrive; the player adds the data, the choice between plain and remapped sampling,
 * and the pose for the current time. New data or a change of mode goes through ApplyData, and each
 * update through SamplePose. Saved states are read from the end, so each ReadState takes its own
 * fields before it calls its base.
 */
#include "engine/anim/skeletal/hierarchical_animation.h"

#include "engine/anim/database/animation_slot.h"
#include "engine/anim/skeletal/remapped_playback.h"
#include "engine/core/io/byte_writer.h"
#include "engine/render/model/iclump.h"
#include "platform/kit/hierarchy.h"

namespace ormo {

void CHierarchicalAnimationBase::AttachToHierarchy(kit::CHierarchy* hierarchy) {
    m_pHierarchy = hierarchy;
    if (m_pHierarchy) m_pHierarchy->SetInterpolator(m_pInterpolator);
}

void CHierarchicalAnimationBase::DetachFromHierarchy() {
    if (m_pHierarchy) m_pHierarchy->SetInterpolator(nullptr);
    m_pHierarchy = nullptr;
}

void CHierarchicalAnimationBase::CreateInterpolatorFrom(IClump* clump) {
    // An interpolator that is already there is kept, so repeated calls don't lose its pose.
    if (!m_pInterpolator && clump) SetInterpolator(clump->CreateInterpolator());
}

void CHierarchicalAnimationBase::SetInterpolator(std::shared_ptr<kit::CInterpolator> interpolator) {
    m_pInterpolator = std::move(interpolator);
    // Attaches again, or the skeleton would go on using the previous interpolator.
    AttachToHierarchy(m_pHierarchy);
}

void CHierarchicalAnimationBase::Restart(IAnimation& animation, IAnimationData* data) {
    animation.Stop();
    animation.SetData(data);
    animation.Play();
}

void CHierarchicalAnimationBase::WriteState(CByteWriter& writer) const {
    CAnimationImpl::WriteState(writer);
    writer.WriteU8(m_pHierarchy != nullptr);
}

bool CHierarchicalAnimationBase::ReadState(CAnimStateReader& state) {
    // Whether the animation was attached is only recorded: a state can't say to which skeleton.
    return state.Take(1).Skip(1) && CAnimationImpl::ReadState(state);
}

void CHierarchicalAnimation::SetData(IAnimationData* data) {
    const auto keyframes = QueryPtr<IHierarchicalAnimationData>(data);
    // Null gets through and clears the data; only data of another kind is turned away.
    if (data && !keyframes) return;
    CAnimationImpl::SetData(data);
    // The data's own flag decides the mode here and replaces what SetRemapped chose before.
    if (keyframes) m_bRemapped = keyframes->GetFlag();
    ApplyData();
}

void CHierarchicalAnimation::SetRemapped(bool on, const kit::CInterpolator* correctionPose) {
    // The correction pose is taken over only when the mode changes.
    if (on == m_bRemapped) return;
    m_bRemapped = on;
    m_correctionPose = correctionPose ? *correctionPose : kit::CInterpolator();
    ApplyData();
}

void CHierarchicalAnimation::Update(float seconds) {
    CAnimationImpl::Update(seconds);
    SamplePose(GetTime());
}

void CHierarchicalAnimation::ApplyData() {
    const auto keyframes = QueryPtr<IHierarchicalAnimationData>(GetData());
    // Lets the player work without a clump: with keys but no interpolator, it makes one of its
    // own.
    if (keyframes && !GetInterpolator()) SetInterpolator(std::make_shared<kit::CInterpolator>());
    if (!GetInterpolator()) return;

    auto animation = keyframes ? keyframes->GetAnimation() : nullptr;
    if (m_bRemapped) {
        SetRemappedAnimation(*GetInterpolator(), std::move(animation), m_iRemapBase);
        // SetRemappedAnimation samples without the correction pose, so the pose is sampled again
        // with it.
        SamplePose(0);
    } else {
        GetInterpolator()->SetAnimation(std::move(animation));
    }
}

void CHierarchicalAnimation::SamplePose(float time) {
    kit::CInterpolator* interpolator = GetInterpolator();
    if (!interpolator) return;
    if (m_bRemapped) {
        SetRemappedAnimTime(*interpolator, m_correctionPose, time, m_iRemapBase);
    } else {
        interpolator->SetTime(time);
    }
}

void CHierarchicalAnimation::WriteState(CByteWriter& writer) const {
    CHierarchicalAnimationBase::WriteState(writer);
    const std::string_view name = GetData() ? GetData()->GetName() : "";
    writer.WriteTerminatedText(name);
    // The size follows the text, since reading starts at the end. It counts the terminator: "walk"
    // gives 5.
    writer.WriteU32(static_cast<uint32_t>(name.size() + 1));
}

bool CHierarchicalAnimation::ReadState(CAnimStateReader& state) {
    CByteReader nameField(state.TakeBlock().value_or(std::span<const uint8_t>()));
    const std::string_view name = nameField.ReadTerminatedText();
    if (!nameField.IsOk()) return false;

    OrmoPtr<IAnimationData> data = GetData();
    // The resource is loaded only if the name differs from that of the present data. An empty name
    // keeps the present data.
    if (!name.empty() && !(data && data->GetName() == name)) {
        data = QueryPtr<IHierarchicalAnimationData>(LoadAnimationResource(name));
        // Failing here, before the base reads its part, leaves this animation unchanged when the
        // resource can't be found.
        if (!data) return false;
    }
    if (!CHierarchicalAnimationBase::ReadState(state)) return false;
    if (state.IsApplying()) {
        if (data != GetData()) SetData(data);
        // The base has restored the time by now, so the pose matches it without waiting for an
        // update.
        SamplePose(GetTime());
    }
    return true;
}

}  // namespace ormo
