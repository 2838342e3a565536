/*
 * Runs a clock over a shared animation and holds the resulting pose of each node. SetTime moves
 * the clock, samples all nodes and then reports the callback time and the loop point if the step
 * crossed them. CopyFrom and Blend write poses directly, without touching the clock, and the next
 * SetTime overwrites them when an animation is set.
 */
#include "platform/kit/anim/interpolator.h"

#include <algorithm>

#include "platform/kit/anim/animation.h"

namespace kit {

void CInterpolator::SetAnimation(std::shared_ptr<const CAnimation> animation) {
    m_animation = std::move(animation);
    m_time = 0.0f;
    // Without an animation the last poses stay as they are.
    if (m_animation) {
        m_poses.resize(m_animation->GetNodeCount());
        SampleAllNodes();
    }
}

void CInterpolator::SetTime(float time) {
    if (!m_animation) {
        return;
    }
    const Crossings crossings = MoveClock(time);
    SampleAllNodes();
    // Comes last, so that a callback finds the new time and poses in place.
    RunCallbacks(crossings);
}

CInterpolator::Crossings CInterpolator::MoveClock(float time) {
    const float before = m_time;
    const float duration = m_animation ? m_animation->GetDuration() : 0.0f;
    m_time = WrapTime(time, duration);
    const bool looped = m_time != time;
    if (time >= before) {
        // The start of the step is excluded and its end included, so a callback time that a step
        // lands on isn't reported again by the next one.
        const bool passed = before < m_callbackTime && time >= m_callbackTime;
        // Judged by the first loop after the end, not the last: a step longer than the animation passes the callback
        // time in a loop that it skips.
        return {passed || (looped && time - duration >= m_callbackTime), looped};
    }
    const bool passed = before > m_callbackTime && time <= m_callbackTime;
    return {passed || (looped && m_time < m_callbackTime), looped};
}

void CInterpolator::RunCallbacks(Crossings crossings) {
    // A callback that returns false is dropped and won't be called again.
    if (crossings.callbackTime && m_animationCallback && !m_animationCallback(*this)) {
        m_animationCallback = nullptr;
    }
    if (crossings.loopPoint && m_loopCallback && !m_loopCallback(*this)) {
        m_loopCallback = nullptr;
    }
}

void CInterpolator::SetAnimationCallback(Callback callback, float time) {
    m_animationCallback = std::move(callback);
    m_callbackTime = time;
}

void CInterpolator::CopyFrom(const CInterpolator& source) {
    if (&source != this) {
        std::copy_n(source.m_poses.begin(), std::min(m_poses.size(), source.m_poses.size()), m_poses.begin());
    }
}

void CInterpolator::Blend(const CInterpolator& from, const CInterpolator& to, float weight) {
    const size_t count = std::min({m_poses.size(), from.m_poses.size(), to.m_poses.size()});
    for (size_t node = 0; node < count; ++node) {
        // Each node depends only on its own two poses, so this interpolator may itself be one of
        // the sources.
        m_poses[node] = BlendPoses(from.m_poses[node], to.m_poses[node], weight);
    }
}

void CInterpolator::SampleAllNodes() {
    for (uint32_t node = 0; node < GetNodeCount(); ++node) {
        m_poses[node] = m_animation->Sample(node, m_time);
    }
}

}  // namespace kit
