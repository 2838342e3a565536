/*
 * Shows one take at a time on the model's interpolator and hides each change with a fading offset.
 * Start and TurnAbout measure the gap between the pose already shown and a new sample; Update then
 * moves the clock, samples the take afresh and lays the rest of the gap on top. The interpolator
 * holds both the result and the next blend's starting point, so nothing may overwrite it before
 * the gap is taken.
 */
#include "game/skater/anim/pose_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/model/iclump.h"
#include "game/audio/sound_data.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kTurnAboutBlend = 0.2f;  // seconds
constexpr float kLeanResponse = 14;      // per second
constexpr glm::quat kNoTurn{1, 0, 0, 0};
constexpr glm::quat kHalfTurnAboutY{0, 0, 1, 0};

// A time past the animation's own end shows its last frame, so a leaning hold shorter than the
// level one waits there.
const kit::CInterpolator& Sample(IHierarchicalAnimationBase& animation, float time) {
    animation.SetTime(std::min(time, animation.GetDuration()));
    animation.Update(0);
    return *animation.GetInterpolator();
}

/// Like fmod, but the end of a pass stays an end.
float Wrap(float time, float period) {
    return time > period && period > 0 ? std::fmod(time, period) : time;
}

}  // namespace

CPoseMixer::CPoseMixer(IClump& model) {
    ORMO_CHECK_MSG(model.GetSkeleton(), "a pose mixer for a model without a skeleton");
    SetInterpolator(model.BuildCurrentPose());
    m_gap.resize(GetInterpolator()->GetNodeCount());
}

bool CPoseMixer::Start(const AnimationTake& take, bool looping, bool mirrored, float blendSeconds) {
    if (!Choose(take.clip)) return false;
    const bool isFirst = !m_take.clip;
    m_take = take;
    m_looping = looping;
    m_mirrored = mirrored;
    // The clip is chosen again now that the stance is stored, so that the length is that of the
    // copy which plays.
    m_clipSeconds = Choose(take.clip)->GetDuration();
    const IAnimation* hold = Choose(take.holds[kHoldLevel]);
    m_holdSeconds = hold ? hold->GetDuration() : 0;
    m_time = m_lean = m_wantedLean = 0;
    BlendFromShownPose(isFirst ? 0 : blendSeconds);
    return true;
}

void CPoseMixer::TurnAbout(bool mirrored) {
    if (!m_take.clip) return;
    const std::span<kit::NodePose> poses = GetInterpolator()->GetPoses();
    for (const int32_t node : {kPelvisNode, kBoardNode}) {
        if (node >= std::ssize(poses)) continue;
        // Multiplying from the left turns both about the parent's upright axis: a translation of
        // (1, 2, 3) becomes (-1, 2, -3).
        poses[node] = {kHalfTurnAboutY * poses[node].rotation, kHalfTurnAboutY * poses[node].translation};
    }
    m_mirrored = mirrored;
    BlendFromShownPose(kTurnAboutBlend);
}

void CPoseMixer::SetChannels(float left, float right) {
    m_wantedLean = std::clamp(right - left, -1.0f, 1.0f);
}

void CPoseMixer::Update(float seconds) {
    // A take that runs out reports kAnimEnded in one update alone; later ones keep its last pose
    // and report kAnimNotPlaying.
    SetUpdateResult(kAnimNotPlaying);
    if (!m_take.clip) return;
    const bool wasFinished = IsFinished();
    AdvanceClock(seconds);
    if (!wasFinished) SetUpdateResult(IsFinished() ? kAnimEnded : kAnimRunning);
    SampleTake();
    ApplyGap();
}

bool CPoseMixer::IsFinished() const {
    return !m_looping && m_time >= GetLength();
}

float CPoseMixer::GetProgress() const {
    if (m_clipSeconds <= 0 || IsFinished()) return 1;
    return std::min((m_holdSeconds > 0 ? m_time : Wrap(m_time, m_clipSeconds)) / m_clipSeconds, 1.0f);
}

IHierarchicalAnimationBase* CPoseMixer::Choose(const CRWAnimSeq* sequence) const {
    if (!sequence) return nullptr;
    // A sequence without a mirrored copy plays its plain animation in either stance.
    const auto chosen = QueryPtr<IHierarchicalAnimationBase>(sequence->Get(m_mirrored && sequence->GetSize() > 1));
    return chosen && chosen->GetInterpolator() ? chosen.Get() : nullptr;
}

float CPoseMixer::GetLength() const {
    const bool repeats = m_clipSeconds > 0 && m_take.leastSeconds > m_clipSeconds;
    // Whole passes only: a 2-second clip that must last 5 runs for ceil(2.5) * 2 = 6 seconds.
    return repeats ? std::ceil(m_take.leastSeconds / m_clipSeconds) * m_clipSeconds : m_clipSeconds + m_holdSeconds;
}

void CPoseMixer::AdvanceClock(float seconds) {
    m_time = std::max(m_time + seconds * GetSpeed(), 0.0f);
    if (m_time > GetLength()) {
        const float loopStart = m_holdSeconds > 0 ? m_clipSeconds : 0;
        // After a lead-in only the holds repeat: with a clip of 1 second and holds of 2, a time of
        // 3.5 becomes 1 + 0.5 = 1.5.
        m_time = m_looping ? loopStart + Wrap(m_time - loopStart, GetLength() - loopStart) : GetLength();
    }
    // The lead-in has no leaning versions, so the lean starts from level when it ends.
    if (m_time > m_clipSeconds) m_lean += (m_wantedLean - m_lean) * (1 - std::exp(-kLeanResponse * seconds));
    m_blendLeft = std::max(m_blendLeft - seconds, 0.0f);
}

void CPoseMixer::SampleTake() {
    kit::CInterpolator& output = *GetInterpolator();
    if (m_holdSeconds > 0 && m_time > m_clipSeconds) {
        SampleHolds(m_time - m_clipSeconds);
    } else if (IHierarchicalAnimationBase* clip = Choose(m_take.clip)) {
        // Wrap would take the end of a third 2-second pass, 6, to 0 and show the first frame, so a
        // finished take asks for the clip's end.
        output.CopyFrom(Sample(*clip, IsFinished() ? m_clipSeconds : Wrap(m_time, m_clipSeconds)));
    }
    if (m_boardReversed) output.GetPoses()[kBoardNode].rotation *= kHalfTurnAboutY;
}

void CPoseMixer::SampleHolds(float time) {
    kit::CInterpolator& output = *GetInterpolator();
    if (IHierarchicalAnimationBase* level = Choose(m_take.holds[kHoldLevel])) output.CopyFrom(Sample(*level, time));
    IHierarchicalAnimationBase* leaning = Choose(m_take.holds[m_lean < 0 ? kHoldLeft : kHoldRight]);
    if (leaning && m_lean != 0) output.Blend(output, Sample(*leaning, time), std::abs(m_lean));
}

void CPoseMixer::BlendFromShownPose(float seconds) {
    const std::span<kit::NodePose> poses = GetInterpolator()->GetPoses();
    std::ranges::copy(poses, m_gap.begin());
    SampleTake();

    if (kBoardNode < std::ssize(poses)) {
        glm::quat& board = poses[kBoardNode].rotation;
        const glm::quat& shown = m_gap[kBoardNode].rotation;
        // Absolute values, since q and -q are the same rotation. A board shown 170 degrees about
        // its upright axis from the new one scores 0.09 as it is and 0.996 reversed; reversing it
        // leaves 10 degrees to blend.
        if (std::abs(glm::dot(board * kHalfTurnAboutY, shown)) > std::abs(glm::dot(board, shown))) {
            board *= kHalfTurnAboutY;
            m_boardReversed = !m_boardReversed;
        }
    }
    for (size_t node = 0; node < poses.size(); ++node) {
        // Shown times the inverse of new: laid on the new pose from the left, as ApplyGap does,
        // the whole gap gives back the shown one.
        m_gap[node].rotation = glm::normalize(m_gap[node].rotation * glm::conjugate(poses[node].rotation));
        m_gap[node].translation -= poses[node].translation;
    }
    m_blendSeconds = m_blendLeft = std::max(seconds, 0.0f);
    ApplyGap();
}

void CPoseMixer::ApplyGap() {
    // Leaving here also keeps smoothstep from two equal edges when the blend time is 0.
    if (m_blendLeft <= 0) return;
    const float weight = glm::smoothstep(0.0f, m_blendSeconds, m_blendLeft);
    const std::span<kit::NodePose> poses = GetInterpolator()->GetPoses();
    for (size_t node = 0; node < poses.size(); ++node) {
        poses[node].rotation = glm::normalize(kit::Slerp(kNoTurn, m_gap[node].rotation, weight) * poses[node].rotation);
        poses[node].translation += m_gap[node].translation * weight;
    }
}

}  // namespace zb_skateboarding
