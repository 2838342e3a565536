// A pose for every node of a skeleton, and the animation and time that it was sampled from.
// The poses are open: mixers and modifiers write them, and a hierarchy turns them into matrices.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/kit/anim/pose.h"

namespace kit {

class CAnimation;

class CInterpolator {
public:
    /// Answers whether it wants to be called again.
    using Callback = std::function<bool(CInterpolator&)>;

    /// What a move of the clock went past.
    struct Crossings {
        bool callbackTime = false;
        bool loopPoint = false;
    };

    /// Every node starts without rotation or translation.
    explicit CInterpolator(uint32_t nodeCount = 0) : m_poses(nodeCount) {}

    uint32_t GetNodeCount() const { return static_cast<uint32_t>(m_poses.size()); }
    std::span<NodePose> GetPoses() { return m_poses; }
    std::span<const NodePose> GetPoses() const { return m_poses; }

    /// Takes the animation's node count and its pose at time 0. Null keeps the poses as they are.
    void SetAnimation(std::shared_ptr<const CAnimation> animation);
    const std::shared_ptr<const CAnimation>& GetAnimation() const { return m_animation; }

    /// Samples the animation at `time`, wrapped into its duration, and runs the callbacks that are due.
    void SetTime(float time);
    float GetTime() const { return m_time; }

    /// The first and last step of `SetTime`, for a caller that samples in a way of its own in between.
    Crossings MoveClock(float time);
    void RunCallbacks(Crossings crossings);

    /// Called whenever the clock passes `time`, in either direction.
    void SetAnimationCallback(Callback callback, float time);
    void SetLoopCallback(Callback callback) { m_loopCallback = std::move(callback); }

    /// These change only the nodes that all their operands have. An operand may be this interpolator itself.
    void CopyFrom(const CInterpolator& source);
    void Blend(const CInterpolator& from, const CInterpolator& to, float weight);

private:
    void SampleAllNodes();

    std::vector<NodePose> m_poses;
    std::shared_ptr<const CAnimation> m_animation;
    float m_time = 0.0f;
    float m_callbackTime = 0.0f;
    Callback m_animationCallback;
    Callback m_loopCallback;
};

}  // namespace kit
