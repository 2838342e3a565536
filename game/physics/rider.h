/// What a physics body needs of the skater who rides it, and of the objects that he can hold on to.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/data/trick_ids.h"
#include "game/base/fwd.h"

namespace ormo {
class ICollisionVolume;
}

namespace zb_skateboarding {

class CGrindEdge;

/// A computer skater holds no direction.
struct RiderInput {
    bool left = false;
    bool right = false;
    bool forward = false;
    bool back = false;
    bool crouch = false;
    bool braking = false;  ///< Whether holding back is meant to slow the board, rather than to turn or balance it.
    float steering = 0;    ///< -1 to 1.

    [[nodiscard]] bool IsSteering() const;
    [[nodiscard]] bool IsBackHeldWhileTurning() const;
};

/// The rider owns the body, so the body keeps a plain pointer to him. Any of these may be called during the body's
/// update, and may change the body's state or reset it.
class IRider {
public:
    /// Only a player takes off into vert air.
    [[nodiscard]] virtual bool IsPlayer() const = 0;
    /// Whose the events of the body's states are: they name this identity (PostSkaterEvent).
    virtual uint32_t GetRiderIdentity() const = 0;
    virtual RiderInput GetRiderInput() const = 0;
    /// 0 to 10.
    virtual float GetSpeedSkill() const = 0;
    /// Whether the speed boost runs.
    [[nodiscard]] virtual bool IsBoosted() const = 0;
    /// Whether he holds on to something, which stops his upper body from standing up against the board's tilt.
    [[nodiscard]] virtual bool IsAttached() const = 0;

    virtual int32_t GetSkaterState() const = 0;
    virtual void ChangeSkaterState(int32_t stateId) = 0;
    /// The state that is to follow the next landing, while that wish has not run out; else kNoState.
    virtual int32_t GetQueuedLandingState() const = 0;
    virtual int32_t GetAnimationId() const = 0;
    /// Once, except for the standing animation.
    virtual void PlayAnimation(int32_t animationId) = 0;

    /// Whether a combo with at least one trick is still open.
    [[nodiscard]] virtual bool HasOpenCombo() const = 0;
    /// The open combo's newest trick; 0 without one.
    virtual int32_t GetNewestTrick() const = 0;
    /// Whether that trick is being landed perfectly. Asked at every contact with the ground.
    [[nodiscard]] virtual bool IsPerfectLanding() const = 0;
    virtual void CloseCombo() = 0;
    /// The body has bailed, so the combo is not to count.
    virtual void FailCombo() = 0;
    /// Whether a balance is running, which keeps a combo open on the ground.
    [[nodiscard]] virtual bool HasGrindBalance() const = 0;
    virtual void ResetGrindBalance() = 0;

    /// The body has taken this edge, or none, as the one to ride: a search found it, or a grind ran onto it.
    virtual void SetGrindLine(CGrindEdge* edge) = 0;
    /// Since he last left a grind or a skitch.
    virtual float GetSecondsSinceGrind() const = 0;
    /// Of his own camera, if he has one.
    virtual void ChangeCameraState(int32_t cameraStateId) = 0;

    /// The body fell out of the level.
    virtual void Respawn() = 0;
    /// The body is stuck although he is already down.
    virtual void OnResetAction() = 0;

protected:
    ~IRider() = default;
};

[[nodiscard]] constexpr bool IsGrindOrLipState(int32_t skaterState) {
    return kGrindTricks.Contains(skaterState) || kLipTricks.Contains(skaterState);
}

/// A place on a moving object that a hand can hold.
class ISkitchJoint : public virtual IObject {
public:
    virtual const CMatrix& GetMatrix() const = 0;
    /// Its two positions give the joint's motion over the last frame.
    virtual OrmoPtr<ICollisionVolume> GetVolume() const = 0;
};

class ISkitchObject : public virtual IObject {
public:
    /// Null without joints.
    virtual OrmoPtr<ISkitchJoint> GetNearestJoint(const CVector3& point) const = 0;
    /// What a trick's record calls the object.
    virtual std::string GetSkitchName() const = 0;
    /// The length of one round of its path.
    virtual float GetLoopSeconds() const = 0;
    /// The skater's state calls it when he lets go.
    virtual void DetachSkater() = 0;
};

}  // namespace zb_skateboarding
