/*
 * Scores a named trick for a player who touches the gap's trigger while off the ground, once until
 * that player lands. OnTrigger sets the player's flag in m_scored, and Update clears it when it
 * finds the player on the ground or gone. Switching the gap on or off clears the flags of all
 * players.
 */
#include "game/world/objects/bonus_gap.h"

#include "game/base/game_env.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

/// As for a trick (see "points.xml").
constexpr int32_t kMostPoints = 100'000;

constexpr float kDefaultPoints = 100;

bool IsOffTheGround(const CSkater& skater) {
    return skater.IsAirborne() || skater.IsGrindingOrLipping();
}

}  // namespace

bool CBonusGap::Init(IGameObject* gameObject) {
    if (!CSkateObject::Init(gameObject)) return false;
    const CObjectVariables variables(gameObject);
    m_title = variables.FindString("title").value_or("Gap");
    // Has tells a stated 0 from a missing variable: "points" of 0 scores nothing, while none at
    // all scores 100.
    m_points =
        variables.Has("points") ? static_cast<float>(variables.GetInt("points", 0, kMostPoints)) : kDefaultPoints;
    return true;
}

void CBonusGap::SetActive(bool on) {
    m_scored = {};
    EnableTrigger(on);
    CSkateObject::SetActive(on);
}

void CBonusGap::Update(float) {
    for (uint32_t player = 0; player < kMaxPlayers; ++player) {
        const CPlayerSkater* skater = Env().Find<CPlayerSkater>(player);
        // This can only clear a flag, never set one.
        m_scored[player] = m_scored[player] && skater && IsOffTheGround(*skater);
    }
}

bool CBonusGap::OnTrigger(ISceneElement* other) {
    CPlayerSkater* skater = FindPlayerByModel(other);
    if (!skater || !IsActive() || !IsOffTheGround(*skater) || skater->IsBailAnimationPlaying()) return false;
    // The flag is set after the tests above, so a contact on the ground or during a bail doesn't
    // use up the flight's one score.
    if (std::exchange(m_scored[skater->GetPlayer()], true)) return false;
    skater->GetScore().AddTrick(SKATER_GAP, m_title, m_points);
    PlayLevelSound("GAP");
    return true;
}

}  // namespace zb_skateboarding
