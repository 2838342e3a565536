/*
 * Gives a player a power or a push on contact with a trigger. A power-up that was taken is hidden
 * but stays active, because Update, which counts m_secondsToReturn down, does nothing for an
 * inactive object. When the time is up, SetActive(true) shows it again. CBoost shares the setup
 * but neither turns nor hides, so it can push at each contact.
 */
#include "game/world/objects/power_up.h"

#include "game/base/challenge_in_play.h"
#include "game/base/game_env.h"
#include "game/physics/physics_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_keeper.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

/// 0 keeps the power-up's own speed; past this the skater outruns the level's collision.
constexpr NumberRange kSpeeds{0, 10'000};

constexpr float kTurnsPerSecond = 0.5f;

// No prefix here begins another, so the order of the rows is free. Two pairs of names share a
// kind.
constexpr std::pair<std::string_view, PowerUpKind> kKindsByPrefix[] = {
    {"superollie_", POWER_SUPER_OLLIE},
    {"megaollie_", POWER_MEGA_OLLIE},
    {"superspeed_", POWER_SUPER_SPEED},
    {"antigravity_", POWER_MEGA_OLLIE},
    {"molassestime_", POWER_MOLASSES_TIME},
    {"balancebooster_", POWER_BALANCE_BOOSTER},
    {"spincycle_", POWER_SPIN_CYCLE},
    {"hamsterball_", POWER_SUPER_SPEED},
    {"juice_", POWER_110_JUICE},
    {"rocket_", POWER_ROCKETBOARD},
};

}  // namespace

std::optional<PowerUpKind> CPowerUp::FindKind(std::string_view name) {
    for (const auto& [prefix, kind] : kKindsByPrefix) {
        if (name.starts_with(prefix)) return kind;
    }
    return std::nullopt;
}

bool CPowerUp::Init(IGameObject* gameObject) {
    if (!CWorldObject::Init(gameObject)) return false;
    // Comes after the base Init, so that the challenge only gets a power-up whose setup succeeded.
    // Without a keeper it is simply not handed over.
    if (const auto keeper = QueryPtr<IObjectKeeper>(Env().GetChallengeInPlay())) keeper->AddObject(this);
    return true;
}

void CPowerUp::SetActive(bool on) {
    // The exchange ends the wait either way and tells whether there was one, so only a power-up
    // that was taken and is being switched on is shown here.
    if (std::exchange(m_secondsToReturn, std::nullopt) && on) SetShown(true);
    CWorldObject::SetActive(on);
}

void CPowerUp::Update(float seconds) {
    if (!IsActive()) return;
    CWorldObject::Update(seconds);
    RotateYaw(kTurnsPerSecond * seconds);
    // With 1 second left and steps of 0.4, the count goes to 0.6, 0.2 and -0.2, and the third step
    // brings it back. SetActive empties the optional, so this happens once for each taking.
    if (m_secondsToReturn && (*m_secondsToReturn -= seconds) <= 0) SetActive(true);
}

bool CPowerUp::OnTrigger(ISceneElement* other) {
    CPlayerSkater* skater = FindPlayerByModel(other);
    // A taken power-up is still active while it waits, so it is IsShown that keeps it from being
    // given twice.
    if (!skater || !IsActive() || !IsShown()) return false;
    skater->GetPowerUps().Give(m_kind);
    PlayLevelSound("POWERUP_GET");
    SetShown(false);
    m_secondsToReturn = Env().Get<CPhysicsManager>().m_fPowerUpRespawnTime;
    return true;
}

bool CBoost::Init(IGameObject* gameObject) {
    // A missing variable reads as 0 too, so it also keeps kDefaultSpeed.
    if (const float speed = CObjectVariables(gameObject).GetFloat("speed", kSpeeds); speed > 0) m_speed = speed;
    return CPowerUp::Init(gameObject);
}

void CBoost::Update(float seconds) {
    // Goes past CPowerUp's Update, which would turn the pad.
    if (IsActive()) CWorldObject::Update(seconds);
}

bool CBoost::OnTrigger(ISceneElement* other) {
    CPlayerSkater* skater = FindPlayerByModel(other);
    if (!skater || !IsActive()) return false;
    // Asked before Boost is called: a skater who is already boosted is pushed again, but without
    // the sound.
    if (!skater->IsBoosted()) PlayLevelSound("BOOST");
    skater->Boost(m_speed);
    return true;
}

}  // namespace zb_skateboarding
