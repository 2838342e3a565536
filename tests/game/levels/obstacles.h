/// The walls, fences and corners of each level that a skater can ride into and stop at, as the level tests find them:
/// by looking round from open ground with probes at knee and above head height.
#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <span>
#include <vector>

#include "engine/core/math/vector.h"
#include "game/challenge/npc/npc.h"
#include "game/skater/player_skater.h"
#include "tests/support/game/challenge_player.h"

namespace test {

zb_skateboarding::CPlayerSkater& Skater();

/// Level, at `facing` degrees: 0 is +z and 90 is +x.
ormo::CVector3 Ahead(float facing);
/// Stands him there and sets him rolling.
void Roll(CChallengePlayer& game, const ormo::CVector3& ground, float facing, float speed);
/// Under `place`, or a little above it.
ormo::CVector3 FindGround(const ormo::CVector3& place);

enum class Obstacle { kWall, kFence, kCorner };
const char* GetName(Obstacle obstacle);

/// Where one was seen: `distance` from the lookout, towards `facing`.
struct Spot {
    ormo::CVector3 lookout;
    float facing = 0;
    float distance = 0;

    ormo::CVector3 GetPlace() const { return lookout + Ahead(facing) * distance; }
};

/// The nearest of each kind seen from any of the lookouts. A fence is what a probe above head height passes over.
std::map<Obstacle, Spot> FindObstacles(CChallengePlayer& game, std::span<const ormo::CVector3> lookouts);

/// Sets him rolling at it from a run-up, and plays until he has come within `near` of it or been turned back, calling
/// `watch` each frame (true ends it early). Then he stands still. Answers how near to it he came,
/// level, from the body's middle.
float RideUpTo(CChallengePlayer& game, const Spot& spot, float near, const std::function<bool()>& watch);

/// The challenge givers who are shown and active.
std::vector<ormo::OrmoPtr<zb_skateboarding::CNPC>> GetGivers();

constexpr float kLongRunUp = 600;  // cm

struct RunUp {
    ormo::CVector3 start;
    float facing = 0;
    ormo::CVector3 ahead;
};

/// Facing `target` from `kLongRunUp` away, from each side with open, level ground up to it; the first the straightest.
std::vector<RunUp> FindRunUps(const ormo::CVector3& target);

struct Level {
    const char* name;
    int number;
    ormo::CVector3 halfPipe;               ///< The middle of its flat, or the foot of the level's tallest quarter pipe.
    float facing;                          ///< Towards a wall of it.
    std::vector<ormo::CVector3> lookouts;  ///< Open ground, from which walls, fences and corners can be ridden into.
};

void PrintTo(const Level& level, std::ostream* out);

extern const std::vector<Level> kLevels;

}  // namespace test
