/*
 * Builds the ground for the physics tests out of quads and boxes, and moves the test rider about
 * on it. Geometry goes into a mesh first; Install then makes that mesh the collision world and
 * sets up the quad tree, in which AddRail enters its edges afterwards. The Park constructor takes
 * these steps in that order and ends with the rider's body, which Place and Run then drive.
 */
#include "tests/game/physics/test_park.h"

#include <cmath>

#include "game/base/game_events.h"
#include "tests/support/engine/test_mesh.h"
#include "tests/support/game/bare_app.h"

namespace zb_skateboarding {
namespace {

// Sweeps a profile in the y-z plane along x. The arc starts flat on the floor and ends upright:
// with a coping at z 2300 it climbs from height 0 at z 2000 to height 300 at z 2300. The last two
// points add the vertical lip and the deck.
void AddQuarterPipe(CTestMesh& mesh, float copingHeight, float copingZ, float backZ) {
    constexpr float kRadius = 300;
    constexpr float kHalfWidth = 1500;
    constexpr int kFacets = 10;

    std::vector<CVector3> profile;
    for (int facet = 0; facet <= kFacets; ++facet) {
        const float angle = kPi / 2 * facet / kFacets;
        profile.emplace_back(0, kRadius * (1 - std::cos(angle)), copingZ - kRadius * (1 - std::sin(angle)));
    }
    profile.emplace_back(0, copingHeight, copingZ);
    profile.emplace_back(0, copingHeight, backZ);

    const CVector3 side = kAxisX * kHalfWidth;
    for (size_t index = 1; index < profile.size(); ++index) {
        const CVector3 a = profile[index - 1];
        const CVector3 b = profile[index];
        const CVector3 underA(0, 0, a.z);
        const CVector3 underB(0, 0, b.z);
        mesh.Quad(a - side, b - side, b + side, a + side);
        // The ends are closed down to the floor, wound in opposite orders so that one faces +x and
        // the other -x.
        mesh.Quad(underA + side, a + side, b + side, underB + side);
        mesh.Quad(underB - side, b - side, a - side, underA - side);
    }
}

void AddObstacles(CTestMesh& mesh) {
    mesh.Block({-2500, 0, -2500}, {-1500, 100, -1500});  // A platform.
    mesh.Block({-1200, 0, -2500}, {-900, 25, -1500});    // A kerb.
    mesh.Block({-500, 0, -2200}, {-400, 400, -2100});    // A pillar.

    // A pyramid with a flat top.
    const CVector3 middle(800, 0, -2000);
    const CVector3 corners[] = {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}};
    const auto foot = [&](int corner) { return middle + corners[corner % 4] * 500; };
    const auto top = [&](int corner) { return middle + corners[corner % 4] * 200 + kAxisY * 150; };
    for (int corner = 0; corner < 4; ++corner) mesh.Quad(top(corner), foot(corner), foot(corner + 1), top(corner + 1));
    mesh.Quad(top(0), top(1), top(2), top(3));

    // A fence that makes a sharp corner with the outer wall.
    const CVector3 a(2300, 0, -1500);
    const CVector3 b(3000, 0, -2800);
    const CVector3 up = kAxisY * 300;
    // Both windings, since a quad faces only one way.
    mesh.Quad(a, b, b + up, a + up).Quad(a, a + up, b + up, b);
}

}  // namespace

void CTestRider::Ollie() {
    body->ChangeState(kPhysicsSkate);
    // Rising to a height h takes a speed of sqrt(2 * g * h), with h 120 here; a gravity of 960 in
    // size would give 480.
    body->ApplyJumpVelocity({500, std::sqrt(2 * 120 * std::abs(body->GetTunables().m_fGravity)), 0});
    body->GetFlags().launched = true;
}

bool CTestRider::Grind() {
    if (body->FindGrind() == kNoEdge) return false;
    state = kGrindTricks.first;
    body->ChangeState(kPhysicsGrind);
    return true;
}

void CTestRider::Respawn() {
    ++respawns;
    body->Reset(nullptr, nullptr, &kAxisY);
}

void ParkGround::AddWalledFloor(CTestMesh& mesh, float halfSize) {
    mesh.Surface("concrete").Terrain(3, 2 * halfSize / 3, [](float, float) { return 0.0f; });
    // Listing the corners the other way round turns the faces inwards.
    const CVector3 corners[] = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    for (int side = 0; side < 4; ++side) {
        const CVector3 from = corners[side] * halfSize;
        const CVector3 to = corners[(side + 1) % 4] * halfSize;
        mesh.Quad(from + kAxisY * 9000, from, to, to + kAxisY * 9000);
    }
}

void ParkGround::Install(CTestMesh& mesh, float halfSize) {
    test::LinkAssets();
    EXPECT_TRUE(tunables->Init("assets"));
    EXPECT_TRUE(collision->Init(engine));
    collision->SetCollisionWorld(mesh.MakeWorld());
    EXPECT_TRUE(tree->Init(5, {}, {halfSize, halfSize, halfSize}));
    collision->SetQuadTree(tree);
}

OrmoPtr<CGrindLineList> ParkGround::AddRail(std::string_view name, const std::vector<CVector3>& points) {
    const OrmoPtr<CGrindLineList> rail = CreateObject<CGrindLineList>();
    rail->BuildFromPoints(points);
    rail->SetNameFromFile(name);
    grinds->AddEdge(rail);
    grinds->InsertAllInTree(*tree);
    return rail;
}

Park::Park() {
    CTestMesh mesh;
    AddWalledFloor(mesh, kHalfSize);
    AddObstacles(mesh);
    // The surface is switched only now, so that the floor, walls and obstacles stay concrete.
    AddQuarterPipe(mesh.Surface("wood"), kCopingHeight, kCopingZ, kHalfSize);
    Install(mesh, kHalfSize);
    // The two rails meet at x 200 and together span the width of the quarter pipe.
    AddRail("coping_west", {{-1500, kCopingHeight, kCopingZ}, {200, kCopingHeight, kCopingZ}});
    AddRail("coping_east", {{1500, kCopingHeight, kCopingZ}, {200, kCopingHeight, kCopingZ}});

    GetSystemPtr<CEventManager>()->RegisterReceiver({CLASS_SKATER, CLASS_HUD, CLASS_GRIND}, probe);
    AddRider(rider);
    body.ChangeState(kPhysicsSkate);
}

void Park::AddRider(CTestRider& newRider, IClump* model) {
    newRider.body->Init(newRider, model, {170, 30}, {tunables, collision, grinds, nullptr, {0, 20, 0}, 0, -1000});
}

void ParkGround::Place(CTestRider& who, const CVector3& position, const CVector3& velocity) {
    // Opposite to the level part of the velocity. A rider at rest has no direction, so he gets the
    // one of a rider rolling towards +z.
    const CVector3 behind = velocity.IsZero() ? -kAxisZ : CVector3(-velocity.x, 0, -velocity.z);
    who.body->Reset(nullptr, nullptr, &kAxisY);
    who.body->Reset(&position, &behind);
    who.body->ChangeState(kPhysicsSkate);
    who.body->SetVelocity(velocity);
}

void Park::Run(float seconds) {
    // Rounded, since a quotient that falls just short of a whole number, such as 59.999, would
    // otherwise lose a frame.
    for (long frames = std::lround(seconds / kFrameTimeStep); frames > 0; --frames) Step();
}

std::vector<float> Park::EventValues(uint32_t eventClass, uint32_t type) {
    // Posted events wait in a queue; without this the probe would lack the newest ones.
    GetSystemPtr<CEventManager>()->DispatchEvents();
    std::vector<float> values;
    for (const Event& event : probe->events) {
        if (event.Is(eventClass, type)) values.push_back(event.value);
    }
    return values;
}

}  // namespace zb_skateboarding
