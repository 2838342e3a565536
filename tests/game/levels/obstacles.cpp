/*
 * Places the skater in a running level, sends him rolling, and probes the level round him for
 * things he can ride into. FindObstacles stands him at each lookout, and LookRound sweeps a ring
 * of probes there and sorts the hits into kinds. RideUpTo takes a Spot found that way and rides
 * him at it. The functions share the one player skater held by the app, so a level must be running
 * before any of them that touch him is called, and Roll moves him from wherever he was.
 */
#include "tests/game/levels/obstacles.h"

#include <cmath>

#include "engine/render/collision/icoll_data.h"
#include "game/physics/skater_physics.h"
#include "game/world/game_object_mgr.h"

namespace test {

using namespace zb_skateboarding;

CPlayerSkater& Skater() {
    return App().Get<CPlayerSkater>();
}

CVector3 Ahead(float facing) {
    return {std::sin(Degrees(facing)), 0, std::cos(Degrees(facing))};
}

// The speed is given last, so that the half second in which he settles on the ground uses none of
// it. A speed of 0 leaves him standing.
void Roll(CChallengePlayer& game, const CVector3& ground, float facing, float speed) {
    game.PutSkater(ground, facing);
    Skater().ChangeState(kSkaterStateSkating);
    game.Play(0.5f);
    Skater().GetPhysics().SetVelocity(Ahead(facing) * speed);
}

// With `place` at y = 0 the probe runs from y = 150 down to y = -300, deep enough for a pool floor
// at -170. Where it meets nothing, `place` comes back unchanged, so a caller cannot tell a miss.
CVector3 FindGround(const CVector3& place) {
    constexpr float kAbove = 150, kBelow = 300;  // cm
    const auto ground = Skater().GetPhysics().Probe(place + kAxisY * kAbove, place - kAxisY * kBelow);
    return ground ? ground->GetPositionA() : place;
}

const char* GetName(Obstacle obstacle) {
    // Indexed by the enum's value, so the order must match Obstacle, and a new kind needs its name
    // here.
    constexpr const char* kNames[] = {"wall", "fence", "corner"};
    return kNames[static_cast<int>(obstacle)];
}

namespace {

/// The nearest of each kind seen from `ground`, which he stands on.
std::map<Obstacle, Spot> LookRound(const CVector3& ground) {
    // One look every 10 degrees. At 4000 cm neighbouring probes are about 700 cm apart, so
    // something narrow can slip between them.
    constexpr int kWays = 36;
    constexpr float kNearest = 250, kFurthest = 4000;  // cm
    constexpr float kKnee = 40, kAboveHead = 230;      // cm
    constexpr float kCornerCosine = 0.5f;              // between two faces' normals
    struct Look {
        bool hit = false;
        float distance = 0;
        CVector3 normal;
        bool low = false;
    };
    CSkaterPhysics& body = Skater().GetPhysics();
    std::vector<Look> looks(kWays);
    for (int way = 0; way < kWays; ++way) {
        const CVector3 ahead = Ahead(360.0f * way / kWays);
        const CVector3 knee = ground + kAxisY * kKnee;
        const auto low = body.Probe(knee, knee + ahead * kFurthest);
        if (!low || low->GetPositionA().Distance(knee) < kNearest) continue;
        const float distance = low->GetPositionA().Distance(knee);
        const CVector3 head = ground + kAxisY * kAboveHead;
        // Reaches 60 cm past the low hit, so a wall whose upper part leans or is set back by less
        // than that still counts as a wall and not a fence.
        const auto high = body.Probe(head, head + ahead * (distance + 60));
        looks[way] = {true, distance, low->GetContactPoint(), !high};
    }
    std::map<Obstacle, Spot> nearest;
    const auto consider = [&](Obstacle obstacle, float facing, float distance) {
        const auto found = nearest.find(obstacle);
        if (found == nearest.end() || found->second.distance > distance) nearest[obstacle] = {ground, facing, distance};
    };
    for (int way = 0; way < kWays; ++way) {
        const Look& look = looks[way];
        // Wraps round, so that the last way, 350 degrees, is paired with the first.
        const Look& next = looks[(way + 1) % kWays];
        if (!look.hit) continue;
        consider(look.low ? Obstacle::kFence : Obstacle::kWall, 360.0f * way / kWays, look.distance);
        // Below a cosine of 0.5 the two faces' normals are more than 60 degrees apart. The corner
        // is put halfway between the two looks, at the further hit: ways 8 and 9, at 300 and 340
        // cm, give 85 degrees and 340 cm.
        if (next.hit && look.normal.Dot(next.normal) < kCornerCosine)
            consider(Obstacle::kCorner, 360.0f * (way + 0.5f) / kWays, std::max(look.distance, next.distance));
    }
    return nearest;
}

}  // namespace

std::map<Obstacle, Spot> FindObstacles(CChallengePlayer& game, std::span<const CVector3> lookouts) {
    std::map<Obstacle, Spot> spots;
    for (const CVector3& lookout : lookouts) {
        Roll(game, lookout, 0, 0);
        for (const auto& [obstacle, spot] : LookRound(lookout)) {
            // On a tie the earlier lookout wins. A kind that no lookout sees has no entry, so
            // callers must check before they read it.
            if (spots.contains(obstacle) && spots[obstacle].distance <= spot.distance) continue;
            spots[obstacle] = spot;
        }
    }
    return spots;
}

float RideUpTo(CChallengePlayer& game, const Spot& spot, float near, const std::function<bool()>& watch) {
    constexpr float kRideSpeed = 400;  // cm/s
    constexpr float kRunUp = 300;      // cm
    constexpr float kLongest = 3;      // seconds
    const CVector3 ahead = Ahead(spot.facing);
    const CVector3 place = spot.GetPlace();
    Roll(game, FindGround(place - ahead * kRunUp), spot.facing, kRideSpeed);
    // Up to it, or back off it.
    float closest = kRunUp;
    // Measured level, so his height over the ground does not count. A velocity against `ahead`
    // means that he has bounced or rolled back.
    const auto there = [&] {
        const CSkaterPhysics& body = Skater().GetPhysics();
        const CVector3 left = place - body.GetPosition();
        closest = std::min(closest, std::hypot(left.x, left.z));
        return closest < near || body.GetVelocity().Dot(ahead) < 0;
    };
    game.PlayUntil([&] { return watch() || there(); }, kLongest);
    Skater().GetPhysics().SetVelocity({});
    return closest;
}

std::vector<OrmoPtr<CNPC>> GetGivers() {
    std::vector<OrmoPtr<CNPC>> givers;
    // Ends at the first index that yields no character.
    for (uint32_t index = 0; const OrmoPtr<CNPC> npc = GetNPCByIndex(*App().GetLevelInPlay().objects, index); ++index) {
        if (!npc->GetChallengeFile().empty() && npc->IsShown() && npc->IsActive()) givers.push_back(npc);
    }
    return givers;
}

std::vector<RunUp> FindRunUps(const CVector3& target) {
    constexpr float kKnee = 40, kAnkle = 12;
    constexpr float kStep = 10;       // cm: higher or lower than his feet is something else's top
    constexpr float kHisReach = 120;  // cm: where a probe meets what stands there, if it is solid
    CSkaterPhysics& body = Skater().GetPhysics();
    // Tried at two heights, since a 20 cm kerb passes under the knee probe but stops the one at
    // the ankle. A hit within 120 cm of the target is taken for the target itself.
    const auto isOpen = [&](const CVector3& from, float height) {
        const CVector3 to = target + kAxisY * height;
        const auto wall = body.Probe(from + kAxisY * height, to);
        return !wall || wall->GetPositionA().Distance(to) < kHisReach;
    };
    std::vector<RunUp> runUps;
    for (const float facing : {0, 180, 90, 270, 45, 135, 225, 315}) {
        const CVector3 ahead = Ahead(facing);
        const CVector3 from = target - ahead * kLongRunUp;
        const auto ground = body.Probe(from + kAxisY * kKnee, from - kAxisY * kKnee);
        if (ground && std::abs(ground->GetPositionA().y - target.y) < kStep && isOpen(from, kKnee) &&
            isOpen(from, kAnkle))
            runUps.push_back({ground->GetPositionA(), facing, ahead});
    }
    return runUps;
}

// Googletest names each parameterised test from this, so a level's name may hold only letters,
// digits and underscores.
void PrintTo(const Level& level, std::ostream* out) {
    *out << level.name;
}

const std::vector<Level> kLevels = {
    {"Neighborhood", 0, {-4850, 0, 2800}, 0, {{-2500, 0, 0}, {2500, 0, 3000}}},
    {"Boardwalk", 1, {-3300, 0, -3500}, 90, {{0, 0, 0}, {-3300, 0, -3500}}},
    {"Rooftops", 2, {-3750, 0, -2575}, 180, {{-3750, 0, -1875}, {500, 0, 1000}, {0, 0, 0}}},
    {"Castle", 3, {0, 0, 4000}, 0, {{0, 0, 0}, {0, 0, 4000}}},
    {"Skatepark", 4, {2900, 0, 0}, 0, {{0, 0, 0}, {1000, 0, 2500}}},
    {"Plywood", 5, {-3800, 0, 0}, 0, {{0, 0, 0}, {-480, 0, -2600}}},
};

}  // namespace test
