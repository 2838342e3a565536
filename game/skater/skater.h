/// A skater: a model with its animations, a physics body, a score, and a state machine whose states are the moves and
/// tricks. Each update runs the state, which drives the body; then the body; then the animation.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "game/app/data/trick_ids.h"
#include "game/app/state/state_machine.h"
#include "game/skater/balance.h"
#include "game/skater/characters.h"
#include "game/skater/power_ups.h"
#include "game/skater/skater_score.h"

namespace zb_skateboarding {

class CSkaterControls;
class CSkaterLooks;

enum Skill : uint32_t { kSkillAir, kSkillSpeed, kSkillFlip, kSkillSpin, kSkillBalance, kSkillCount };

enum ResetReason : int32_t {
    kResetForPlacement,     ///< The skater is about to be put somewhere else.
    kResetForInterruption,  ///< A talk or a cut scene begins.
};

class CSkater : public IStateMachine {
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
    virtual void Respawn() = 0;
    /// The player's way out of a tight spot, and the pause menu's restart.
    virtual void OnResetAction() { Respawn(); }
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
    const CBalance& GetBalance() const { return m_balance; }
    /// 1 to 10.
    float GetSkill(Skill skill) const { return m_skills[skill]; }
    void SetSkill(Skill skill, float value) { m_skills[skill] = value; }
    /// Where a computer skater steers to.
    void SetSavedPosition(const CVector3& position) { m_savedPosition = position; }

    bool IsGrindingOrLipping() const;
    bool IsSkitching() const;
    /// Whether the current trick is one that has to be balanced.
    bool IsBalancing() const;
    bool IsBailAnimationPlaying() const;
    bool IsManualAnimationPlaying() const;

protected:
    CSkater();

    /// Builds the model and the body from the character's file, and adds the model to `world`.
    bool Load(IWorld& world, int32_t character, std::string_view fileName);

    CVector3 m_savedPosition;

private:
    int32_t m_character = kNoCharacter;
    OrmoPtr<IClump> m_model;
    OrmoPtr<CAnimManager> m_animations;
    OrmoPtr<CSkaterPhysics> m_physics;
    std::array<float, kSkillCount> m_skills{};
    CSkaterScore m_score{*this};
    CSkaterPowerUps m_powerUps{*this};
    CBalance m_balance;
    bool m_stateLocked = false;
};

}  // namespace zb_skateboarding
