/// A skater: a model with its animations, a physics body, a score, and a state machine whose states are the moves and
/// tricks. Each update reads the commands, runs the state, which drives the body, then the body, then the animation.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/base/data/animation_ids.h"
#include "game/base/data/characters.h"
#include "game/base/framework/state_machine.h"
#include "game/physics/rider.h"
#include "game/skater/balance.h"
#include "game/skater/power_ups.h"
#include "game/skater/skater_commands.h"
#include "game/skater/skater_score.h"

namespace zb_skateboarding {

class CAnimManager;
class CSkaterDressing;
class CSkaterPhysics;
class CSkaterState;

enum Skill : uint32_t { kSkillAir, kSkillSpeed, kSkillFlip, kSkillSpin, kSkillBalance, kSkillCount };

enum ResetReason : int32_t {
    kResetForPlacement,     ///< The skater is about to be put somewhere else.
    kResetForInterruption,  ///< A talk or a cut scene begins.
};

/// One stretch of air.
struct Flight {
    float seconds = 0;
    float spin = 0;  ///< Radians that the player has turned, positive to the left.
    int32_t halfTurnsScored = 0;
};

class CSkater : public IStateMachine, public IRider {
public:
    ~CSkater() override;

    void Update(float seconds) override;
    /// Nothing while the state is locked.
    void ChangeState(int32_t stateId, int32_t stackId = kMainStack) override;
    void SetStateLocked(bool locked) { m_stateLocked = locked; }
    /// Draws what the level's world and scene don't: the shadow and the trails.
    void Render(ICamera* camera);

    /// Stops where it is and steps off the board; a running combo is lost.
    void ResetToReady(ResetReason reason);
    void OnResetAction() override { Respawn(); }
    /// A full jump unless in the air; with `boost`, a super ollie.
    void ForceOllie(bool boost);
    /// Raises the body's target speed to `speed` for a moment.
    void Boost(float speed);

    int32_t GetCharacter() const { return m_character; }
    IClump* GetModel() const { return m_model; }
    CAnimManager& GetAnimManager() const { return *m_animations; }
    CSkaterPhysics& GetPhysics() const { return *m_physics; }
    CSkaterScore& GetScore() { return m_score; }
    const CSkaterScore& GetScore() const { return m_score; }
    CSkaterPowerUps& GetPowerUps() { return m_powerUps; }
    CBalance& GetBalance() { return m_balance; }
    const CBalance& GetBalance() const { return m_balance; }
    SkaterCommands& GetCommands() { return m_commands; }
    /// 1 to 10.
    float GetSkill(Skill skill) const { return m_skills[skill]; }
    void SetSkill(Skill skill, float value) { m_skills[skill] = value; }
    /// Where a computer skater steers to.
    void SetSavedPosition(const CVector3& position) { m_savedPosition = position; }

    [[nodiscard]] bool IsGrindingOrLipping() const { return IsGrindOrLipState(GetStateId()); }
    [[nodiscard]] bool IsSkitching() const { return kSkitchTricks.Contains(GetStateId()); }
    /// Whether the current trick is one that has to be balanced.
    [[nodiscard]] bool IsBalancing() const;
    [[nodiscard]] bool IsBailAnimationPlaying() const { return kBailAnimations.Contains(GetAnimationId()); }
    [[nodiscard]] bool IsManualAnimationPlaying() const { return kManualAnimations.Contains(GetAnimationId()); }
    /// In the air, and on no edge or vehicle: rolling off something, in vert air or over a spine.
    [[nodiscard]] bool IsAirborne() const;
    /// Whether the power-up runs, or its cheat.
    [[nodiscard]] bool HasPower(PowerUpKind kind) const;

    // What the states do with their skater.

    /// `charge` runs from the small jump at 0 to the large one at 1. False, doing nothing, too soon after the last.
    [[nodiscard]] bool Jump(float charge);
    /// Loses the combo and falls.
    void Bail();
    /// Turns the stance round together with the heading, so that the body seems not to move.
    void SwapStance();
    /// Loops the animation unless it does already, or a gesture has yet to end.
    void ShowPose(AnimationId pose);
    /// Plays the animation once, from its start.
    void ShowGesture(AnimationId gesture);
    [[nodiscard]] bool IsGesturing() const;
    Flight& GetFlight() { return m_flight; }
    /// The next landing goes straight into this state; kNoState for none.
    void QueueLandingState(int32_t stateId) { m_queuedLandingState = stateId; }
    void NoteEdgeLeft() { m_secondsSinceGrind = 0; }

    // IRider.
    RiderInput GetRiderInput() const override;
    float GetSpeedSkill() const override { return m_skills[kSkillSpeed]; }
    [[nodiscard]] bool IsBoosted() const override;
    [[nodiscard]] bool IsAttached() const override;
    int32_t GetSkaterState() const override { return GetStateId(); }
    void ChangeSkaterState(int32_t stateId) override;
    int32_t GetQueuedLandingState() const override { return m_queuedLandingState; }
    int32_t GetAnimationId() const override;
    void PlayAnimation(int32_t animationId) override;
    [[nodiscard]] bool HasOpenCombo() const override { return !m_score.IsComboClosed(); }
    int32_t GetNewestTrick() const override { return m_score.GetLastComboTrick(); }
    [[nodiscard]] bool IsPerfectLanding() const override;
    uint32_t GetRiderIdentity() const override { return GetIdentity(); }
    void CloseCombo() override;
    void FailCombo() override { m_score.BreakCombo(); }
    [[nodiscard]] bool HasGrindBalance() const override { return m_balance.IsEngaged(); }
    void ResetGrindBalance() override;
    void SetGrindLine(CGrindEdge* edge) override;
    float GetSecondsSinceGrind() const override { return m_secondsSinceGrind; }
    void ChangeCameraState(int32_t) override {}

protected:
    CSkater();

    /// Builds the model and the body from the character's file, and adds the model to `world`.
    [[nodiscard]] bool Load(IWorld& world, int32_t character, std::string_view fileName);
    /// Brings the commands up to date.
    virtual void Drive(float seconds) = 0;
    /// The combo has just been landed for `points`.
    virtual void OnComboLanded(std::span<const TrickRecord> /*tricks*/, uint32_t /*points*/) {}
    /// The skater is about to be somewhere else.
    virtual void OnPlaced() {}
    void AllowJumpAtOnce();

    CVector3 m_savedPosition;

private:
    struct Build;

    Build LoadBuild(std::string_view path);
    void AttachLegModifiers();
    OrmoPtr<CSkaterState> GetState() const;
    void EnterState(int32_t stateId);
    void UpdatePowerUps(float seconds);
    void UpdateBody(float seconds);
    void UpdateModel(float seconds);
    /// Ends the flight, with a fall if the skater isn't ready for the ground.
    void TouchDown();
    float GetLandingSkew() const;
    CVector3 GetJumpVector(float charge, PowerUpKind power) const;
    void Launch(float charge, PowerUpKind power);

    int32_t m_character = kNoCharacter;
    OrmoPtr<IWorld> m_world;
    OrmoPtr<IClump> m_model;
    OrmoPtr<CAnimManager> m_animations;
    OrmoPtr<CSkaterPhysics> m_physics;
    std::unique_ptr<CSkaterDressing> m_dressing;
    std::array<float, kSkillCount> m_skills{};

    SkaterCommands m_commands;
    CSkaterScore m_score{*this};
    CSkaterPowerUps m_powerUps{*this};
    CBalance m_balance;
    Flight m_flight;
    int32_t m_queuedLandingState = kNoState;
    int32_t m_gesture = kNoAnimation;
    float m_secondsSinceJump;
    float m_secondsSinceGrind;
    bool m_stateLocked = false;
};

}  // namespace zb_skateboarding
