/*
 * Turns each kind of stored animation into a take, the bundle that CPoseMixer::Start plays. A
 * plain one gives its sequence, a channel set adds its holds, and a pose list picks an entry and
 * moves its counter on, so asking it for a take changes what comes next.
 */
#include "game/skater/anim/skater_animation.h"

#include <algorithm>
#include <utility>

#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "engine/render/animation/ianimation.h"
#include "game/audio/sound_data.h"

namespace zb_skateboarding {

CSkaterAnimation::CSkaterAnimation(CRWAnimSeq* sequence, AnimationSettings settings)
    : m_sequence(sequence), m_settings(std::move(settings)) {}

AnimationTake CSkaterAnimation::NextTake() {
    return {.clip = m_sequence, .sound = m_settings.sound};
}

void CAnimationChannel::AddEntry(IAnimation* animation, IAnimation* mirrored) {
    const auto free = std::ranges::find(m_entries, nullptr, &OrmoPtr<CRWAnimSeq>::Get);
    if (animation && free != m_entries.end()) *free = MakeAnimSeq(animation, mirrored);
}

AnimationTake CAnimationChannel::NextTake() {
    AnimationTake take = CSkaterAnimation::NextTake();
    take.holds = m_entries;
    return take;
}

CAnimationPose::CAnimationPose(AnimationSettings settings, Rules rules)
    : CSkaterAnimation(nullptr, std::move(settings)), m_rules(rules) {}

void CAnimationPose::AddPose(int32_t poseId, CRWAnimSeq* sequence, CSoundData* sound) {
    m_poses.push_back({poseId, sequence, sound});
}

AnimationTake CAnimationPose::NextTake() {
    const auto count = static_cast<uint32_t>(m_poses.size());
    // The empty take has no clip, and CPoseMixer::Start refuses it.
    if (count == 0) return {};
    // Skipping at most all but two can't come round to the last one played.
    if (m_rules.random && count > 1) m_next += GetSystemPtr<CSystem>()->GetRandom()->NextInt(count - 1);
    // With 5 poses and index 2 just played, m_next was 3; a skip of 0 to 3 leads to 3, 4, 0 or 1.
    const Entry& pose = m_poses[m_next++ % count];
    return {.clip = pose.sequence, .sound = pose.sound, .leastSeconds = m_rules.time};
}

OrmoPtr<CRWAnimSeq> MakeAnimSeq(IAnimation* animation, IAnimation* mirrored) {
    const auto sequence = CreateObject<CRWAnimSeq>();
    // The plain animation goes first, since CPoseMixer::Choose reads index 0 as plain and 1 as
    // mirrored.
    sequence->Append(animation);
    if (mirrored) sequence->Append(mirrored);
    return sequence;
}

}  // namespace zb_skateboarding
