// Every token of a level can be collected. Each is checked against the level's collision world as the game loaded it:
// its sphere floats clear of the world, over ground that is ridden, above the reset height and reached from the start,
// and low enough over that ground, or over a rail or a coping, for a skater's body to touch it. A token in a gap's box
// lies on the line of a jump instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/io/text.h"
#include "engine/render/collision/icollision_mgr.h"
#include "game/base/level.h"
#include "game/physics/grind/grind_edge.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/level/skater_collision_mgr.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "tests/support/game/running_game.h"

namespace test {
namespace {

using namespace zb_skateboarding;

struct TokenLevel {
    const char* name;
    int number;
    size_t tokens;
};

void PrintTo(const TokenLevel& level, std::ostream* out) {
    *out << level.name;
}

const TokenLevel kLevels[] = {{"Neighborhood", 0, 150}, {"Boardwalk", 1, 150}, {"Rooftops", 2, 150},
                              {"Castle", 3, 150},       {"Skatepark", 4, 150}, {"Plywood", 5, 5}};

// Centimetres.
constexpr float kHigh = 20000;   ///< Above and below everything that a level holds.
constexpr float kCell = 100;     ///< Of the grid of ground heights.
constexpr float kBorder = 1500;  ///< Round the tokens and the start, for the grid.
// The body touches triggers with a capsule that reaches about 180 above the board; taking 160 leaves the sphere a
// little of the body to dip into, rather than grazing the top of the head.
constexpr float kBodyReach = 160;
constexpr float kEdgeReach = 60;  ///< Sideways from a rail or a coping, to the sphere's centre.
// Ground is what the board can stand on or run up: a face tilted further than this is a wall.
const float kFlattestWall = std::cos(Degrees(70));

struct Ground {
    float height = 0;
    CVector3 normal;
    std::string surface;
};

std::string Describe(const Ground& ground) {
    return ormo::Format("ground %.0f (%s, normal y %.2f)", ground.height, ground.surface.c_str(), ground.normal.y);
}

/// The only ground that loses the skater is what lies below the reset height, as the sea does, which has no floor.
bool IsRideable(const Ground& ground, float resetHeight) {
    return ground.normal.y >= kFlattestWall && ground.height > resetHeight;
}

class WorldQueries {
public:
    WorldQueries() : m_collision(App().GetLevelInPlay().collision->GetCollisionMgr()) {
        m_line = m_collision.CreateLineVolume({}, kAxisX);
    }
    ~WorldQueries() { m_collision.RemoveVolume(m_line); }

    /// The first surface that a point falling from `from` meets.
    std::optional<Ground> FindGround(const CVector3& from) {
        const CVector3 to(from.x, -kHigh, from.z);
        m_line->SetStart(from);
        m_line->SetEnd(to);
        const OrmoPtr<ICollData> hit = m_collision.CollideWithWorld(m_line);
        if (!hit) return std::nullopt;
        return Ground{Lerp(from, to, hit->GetTimeOfImpact()).y, hit->GetContactPoint(),
                      std::string(m_collision.GetLastSurfaceName().value_or(""))};
    }

    /// The ground under the sphere's middle, or where that is none to ride, the highest round it: a skater at the edge
    /// of a roof reaches a token that hangs a little beyond it.
    std::optional<Ground> FindGroundUnder(const CVector3& centre, float radius, float resetHeight) {
        constexpr float kFootprint = 0.6f;  // Of the radius.
        std::optional<Ground> best = FindGround(centre);
        if (best && IsRideable(*best, resetHeight)) return best;
        const float reach = radius * kFootprint;
        for (const CVector3& offset :
             {CVector3(reach, 0, 0), CVector3(-reach, 0, 0), CVector3(0, 0, reach), CVector3(0, 0, -reach)}) {
            const std::optional<Ground> ground = FindGround(centre + offset);
            if (!ground || !IsRideable(*ground, resetHeight)) continue;
            if (!best || !IsRideable(*best, resetHeight) || ground->height > best->height) best = ground;
        }
        return best;
    }

    /// Whether a sphere there meets any of the boxes, which stay where they are.
    static bool MeetsBox(const CVector3& centre, float radius, const std::vector<OrmoPtr<ICollBoundBox>>& boxes) {
        return std::ranges::any_of(boxes, [&](const OrmoPtr<ICollBoundBox>& box) {
            const CMatrix& turn = *box->GetOrientation();
            const CVector3 offset = centre - box->GetPosition();
            const CVector3 local(offset.Dot(turn.GetRight()), offset.Dot(turn.GetUp()), offset.Dot(turn.GetAt()));
            const CVector3 inside(std::clamp(local.x, box->GetMin().x, box->GetMax().x),
                                  std::clamp(local.y, box->GetMin().y, box->GetMax().y),
                                  std::clamp(local.z, box->GetMin().z, box->GetMax().z));
            return local.Distance(inside) < radius;
        });
    }

    /// How near the nearest triangle of the world comes to `centre`, if nearer than `radius`.
    std::optional<float> FindOverlap(const CVector3& centre, float radius) {
        const OrmoPtr<ICollSphere> sphere = m_collision.CreateSphereVolume(centre, radius);
        const OrmoPtr<ICollData> near = m_collision.CollideWithWorldData(sphere);
        m_collision.RemoveVolume(sphere);
        std::optional<float> nearest;
        if (!near) return nearest;
        for (const OrmoPtr<ICollTriangle>& triangle : *near->GetHitTriangles()) {
            const float distance = centre.Distance(
                ClosestOnTriangle(centre, triangle->GetVertex0(), triangle->GetVertex1(), triangle->GetVertex2()));
            if (distance < radius && (!nearest || distance < *nearest)) nearest = distance;
        }
        return nearest;
    }

private:
    static CVector3 ClosestOnSegment(const CVector3& point, const CVector3& a, const CVector3& b) {
        const CVector3 span = b - a;
        const float length = span.Dot(span);
        const float share = length > 0 ? std::clamp((point - a).Dot(span) / length, 0.0f, 1.0f) : 0;
        return a + span * share;
    }

    static CVector3 ClosestOnTriangle(const CVector3& point, const CVector3& a, const CVector3& b, const CVector3& c) {
        const CVector3 normal = Cross(b - a, c - a);
        if (!normal.IsZero()) {
            const CVector3 unit = Normalized(normal);
            const CVector3 onPlane = point - unit * unit.Dot(point - a);
            const auto inside = [&](const CVector3& from, const CVector3& to) {
                return Cross(to - from, onPlane - from).Dot(normal) >= 0;
            };
            if (inside(a, b) && inside(b, c) && inside(c, a)) return onPlane;
        }
        CVector3 best = ClosestOnSegment(point, a, b);
        for (const CVector3& candidate : {ClosestOnSegment(point, b, c), ClosestOnSegment(point, c, a)}) {
            if (point.DistanceSquared(candidate) < point.DistanceSquared(best)) best = candidate;
        }
        return best;
    }

    ICollisionMgr& m_collision;
    OrmoPtr<ICollLine> m_line;
};

/// The top surface of each cell, and which of them a skater reaches from the start: he may drop down any height, and
/// step up as far as an ollie lifts the board.
class GroundGrid {
public:
    GroundGrid(WorldQueries& world, CVector3 min, CVector3 max, float resetHeight) {
        m_min = min - CVector3(kBorder, 0, kBorder);
        m_columns = static_cast<int>((max.x - min.x + 2 * kBorder) / kCell) + 1;
        m_rows = static_cast<int>((max.z - min.z + 2 * kBorder) / kCell) + 1;
        m_heights.resize(static_cast<size_t>(m_columns * m_rows));
        for (int row = 0; row < m_rows; ++row) {
            for (int column = 0; column < m_columns; ++column) {
                const CVector3 middle = m_min + CVector3((column + 0.5f) * kCell, 0, (row + 0.5f) * kCell);
                const std::optional<Ground> ground = world.FindGround({middle.x, kHigh, middle.z});
                if (ground && IsRideable(*ground, resetHeight)) m_heights[Index(column, row)] = ground->height;
            }
        }
    }

    void Flood(const CVector3& start, float stepUp) {
        m_reached.assign(m_heights.size(), false);
        std::deque<std::pair<int, int>> open;
        const auto visit = [&](int column, int row, float from) {
            if (!Contains(column, row)) return;
            const size_t index = Index(column, row);
            if (m_reached[index] || !m_heights[index] || *m_heights[index] > from + stepUp) return;
            m_reached[index] = true;
            open.emplace_back(column, row);
        };
        const auto [column, row] = CellOf(start);
        visit(column, row, start.y);
        while (!open.empty()) {
            const auto [x, z] = open.front();
            open.pop_front();
            const float height = *m_heights[Index(x, z)];
            visit(x - 1, z, height);
            visit(x + 1, z, height);
            visit(x, z - 1, height);
            visit(x, z + 1, height);
        }
    }

    /// The floor that a ramp's rider comes from: the lowest ground within `radius`.
    std::optional<float> FindLowestNear(const CVector3& point, float radius) const {
        const auto [column, row] = CellOf(point);
        const int cells = static_cast<int>(radius / kCell);
        std::optional<float> lowest;
        for (int x = column - cells; x <= column + cells; ++x) {
            for (int z = row - cells; z <= row + cells; ++z) {
                if (!Contains(x, z) || !m_heights[Index(x, z)]) continue;
                lowest = std::min(lowest.value_or(*m_heights[Index(x, z)]), *m_heights[Index(x, z)]);
            }
        }
        return lowest;
    }

    std::string DescribeCell(const CVector3& point) const {
        const auto [column, row] = CellOf(point);
        if (!Contains(column, row)) return "outside the grid";
        const std::optional<float>& height = m_heights[Index(column, row)];
        return height ? ormo::Format("cell top %.0f", *height) : std::string("cell has no ground");
    }

    /// Whether the skater gets to `foot` from a reached cell beside it or its own: he climbs as far as onto a rail or
    /// a ledge, and drops from a cell whose top is above the foot, as from a bridge onto the path under it.
    bool IsReached(const CVector3& foot, float stepUp) const {
        const auto [column, row] = CellOf(foot);
        for (int x = column - 1; x <= column + 1; ++x) {
            for (int z = row - 1; z <= row + 1; ++z) {
                if (!Contains(x, z) || !m_reached[Index(x, z)]) continue;
                if (*m_heights[Index(x, z)] + stepUp >= foot.y) return true;
            }
        }
        return false;
    }

private:
    std::pair<int, int> CellOf(const CVector3& point) const {
        return {static_cast<int>(std::floor((point.x - m_min.x) / kCell)),
                static_cast<int>(std::floor((point.z - m_min.z) / kCell))};
    }
    bool Contains(int column, int row) const { return column >= 0 && row >= 0 && column < m_columns && row < m_rows; }
    size_t Index(int column, int row) const { return static_cast<size_t>(row * m_columns + column); }

    CVector3 m_min;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::optional<float>> m_heights;
    std::vector<bool> m_reached;
};

struct Token {
    std::string name;
    CVector3 centre;
    float radius = 0;
};

std::vector<Token> FindTokens() {
    std::vector<Token> tokens;
    for (int number = 1;; ++number) {
        const OrmoPtr<CSkateObject> token = FindLevelObject(ormo::Format("pickup_token_%02d", number));
        if (!token) return tokens;
        const OrmoPtr<ICollisionVolume> trigger = token->GetTriggerVolume();
        tokens.push_back({token->GetName(), trigger->GetPosition(), trigger->GetBoundingRadius()});
    }
}

std::vector<OrmoPtr<ICollBoundBox>> FindGaps() {
    std::vector<OrmoPtr<ICollBoundBox>> gaps;
    for (int number = 1;; ++number) {
        const OrmoPtr<CSkateObject> gap = FindLevelObject(ormo::Format("gap_%02d", number));
        if (!gap) return gaps;
        gaps.push_back(QueryPtr<ICollBoundBox>(gap->GetTriggerVolume()));
    }
}

/// What a skater of the least skill can do, from the level's tunables.
struct Reach {
    // A full ollie lifts the board by the large jump's lowest height: the body reaches that much higher, and the
    // skater gets onto a ledge or a rail of that height.
    float ollie = 0;
    // Out of a ramp he rises as high as his slowest top speed carries him against gravity, less the ramp's height.
    float vertRise = 0;

    explicit Reach(const CPhysicsManager& tunables)
        : ollie(tunables.m_fLargeJumpHeightMin),
          vertRise(tunables.m_fCrouchedSpeedMin * tunables.m_fCrouchedSpeedMin / (2 * std::abs(tunables.m_fGravity))) {}
};

/// Finds what keeps each token of the level in play from being collected.
class CTokenSurvey {
public:
    explicit CTokenSurvey(const std::vector<Token>& tokens)
        : m_level(App().GetLevel()),
          m_reach(App().Get<CPlayerSkater>().GetPhysics().GetTunables()),
          m_resetHeight(m_level.tunables.m_fResetHeight),
          m_gaps(FindGaps()),
          m_grid(MakeGrid(tokens)) {}

    /// Empty when it can be collected.
    std::vector<std::string> FindFaults(const Token& token) {
        std::vector<std::string> faults;
        if (const std::optional<float> overlap = m_world.FindOverlap(token.centre, token.radius)) {
            faults.push_back(ormo::Format("the world comes within %.0f", *overlap));
        }
        // In a gap's box the token lies on the line of a jump, over whatever the jump clears.
        if (WorldQueries::MeetsBox(token.centre, token.radius, m_gaps)) return faults;

        const std::optional<Ground> ground = m_world.FindGroundUnder(token.centre, token.radius, m_resetHeight);
        // A rail across a gap holds up only the skater who grinds it.
        if (!ground && !IsOverAnEdge(token)) faults.push_back("nothing under it");
        if (ground && !IsRideable(*ground, m_resetHeight)) faults.push_back("unrideable " + Describe(*ground));
        AddReachFaults(token, ground, faults);
        return faults;
    }

private:
    bool IsOverAnEdge(const Token& token) const {
        return std::ranges::any_of(App().GetLevelInPlay().grindManager->GetEdges(), [&](const CGrindEdge* edge) {
            const CVector3 on = edge->ClosestPoint(token.centre).point;
            return std::hypot(on.x - token.centre.x, on.z - token.centre.z) <= kEdgeReach && on.y <= token.centre.y;
        });
    }

    /// The body touches it after an ollie from the ground, or from a rail or a coping close below, which the skater
    /// gets to from the start.
    void AddReachFaults(const Token& token, const std::optional<Ground>& ground, std::vector<std::string>& faults) {
        const float lowest = token.centre.y - token.radius;
        bool touched = ground && lowest < ground->height + kBodyReach + m_reach.ollie;
        bool reached = ground && m_grid.IsReached({token.centre.x, ground->height, token.centre.z}, m_reach.ollie);
        std::string nearest = "no edge near";
        for (const OrmoPtr<CGrindEdge>& edge : App().GetLevelInPlay().grindManager->GetEdges()) {
            const CVector3 on = edge->ClosestPoint(token.centre).point;
            if (std::hypot(on.x - token.centre.x, on.z - token.centre.z) > kEdgeReach || on.y > token.centre.y) {
                continue;
            }
            nearest = ormo::Format("%s %.0f below", edge->GetName().c_str(), token.centre.y - on.y);
            if (lowest < on.y + kBodyReach + FindRiseFrom(*edge, on)) {
                touched = true;
                // The skater gets on at an end, as with a rail across an alley, or anywhere along it.
                reached = reached || IsReached(edge->GetStart()) || IsReached(edge->GetEnd()) || IsReached(on);
            }
        }

        if (!touched) {
            faults.push_back(ground ? ormo::Format("%.0f above %s, %s", token.centre.y - ground->height,
                                                   Describe(*ground).c_str(), nearest.c_str())
                                    : "out of reach, " + nearest);
        }
        if (!reached) {
            const CVector3 foot(token.centre.x, ground ? ground->height : token.centre.y, token.centre.z);
            faults.push_back("not reached from the start, " + m_grid.DescribeCell(foot));
        }
    }

    GroundGrid MakeGrid(const std::vector<Token>& tokens) {
        const CVector3 start = m_level.tunables.m_vInitPos;
        CVector3 min = start, max = start;
        for (const Token& token : tokens) {
            min = CVector3(std::min(min.x, token.centre.x), 0, std::min(min.z, token.centre.z));
            max = CVector3(std::max(max.x, token.centre.x), 0, std::max(max.z, token.centre.z));
        }
        GroundGrid grid(m_world, min, max, m_resetHeight);
        const std::optional<Ground> startGround = m_world.FindGround(start + kAxisY * 50);
        EXPECT_TRUE(startGround) << "nothing under the start";
        grid.Flood({start.x, startGround ? startGround->height : start.y, start.z}, m_reach.ollie);
        return grid;
    }

    float FindRiseFrom(const CGrindEdge& edge, const CVector3& on) const {
        constexpr float kRampRun = 600;  // From a coping to the floor that its rider comes from.
        if ((edge.GetKind() & kEdgeRamp) == 0) return m_reach.ollie;
        const float rampHeight = on.y - m_grid.FindLowestNear(on, kRampRun).value_or(on.y);
        return std::max(m_reach.ollie, m_reach.vertRise - rampHeight);
    }

    bool IsReached(const CVector3& point) {
        const std::optional<Ground> ground = m_world.FindGround(point + kAxisY);
        return ground && m_grid.IsReached({point.x, ground->height, point.z}, m_reach.ollie);
    }

    Level& m_level;
    Reach m_reach;
    float m_resetHeight;
    std::vector<OrmoPtr<ICollBoundBox>> m_gaps;
    WorldQueries m_world;
    GroundGrid m_grid;
};

class EveryToken : public testing::TestWithParam<TokenLevel> {
protected:
    OrmoPtr<CRunningGame> m_game =
        CreateObject<CRunningGame>("/NOMENUS /NOINTRO /LEVEL=" + std::to_string(GetParam().number));
};

TEST_P(EveryToken, CanBeCollected) {
    const std::vector<Token> tokens = FindTokens();
    ASSERT_EQ(tokens.size(), GetParam().tokens);
    CTokenSurvey survey(tokens);
    size_t failures = 0;
    for (const Token& token : tokens) {
        const std::vector<std::string> faults = survey.FindFaults(token);
        if (faults.empty()) continue;
        ++failures;
        std::string message = ormo::Format("%s at (%.0f, %.0f, %.0f):", token.name.c_str(), token.centre.x,
                                           token.centre.y, token.centre.z);
        for (const std::string& fault : faults) message += " " + fault + ";";
        ADD_FAILURE() << message;
    }
    EXPECT_EQ(failures, 0u);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryToken, testing::ValuesIn(kLevels), testing::PrintToStringParamName());

}  // namespace
}  // namespace test
