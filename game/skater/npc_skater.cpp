/*
 * Supplies what sets a computer skater apart: its settings file, how it is put back on course and
 * how it steers. Drive works out a steering command from the saved position, so the skater goes
 * wherever that position is moved. PlaceAt and Respawn set the body directly instead.
 */
#include "game/skater/npc_skater.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/physics/skater_physics.h"

namespace zb_skateboarding {
namespace {

/// Further off course than this it steers as hard as it can.
constexpr float kFullSteeringAngle = Degrees(15);
constexpr float kGroundClearance = 0.5f;

}  // namespace

bool CNPCSkater::Load(IWorld& world, int32_t character, std::string_view fileName) {
    if (character == kOtherCharacter) return CSkater::Load(world, character, fileName);
    return CSkater::Load(world, character, std::string(GetCharacterName(character)) + "_npc.xml");
}

void CNPCSkater::PlaceAt(const CVector3& position) {
    CSkaterPhysics& body = GetPhysics();
    // Reset is given the backward direction, so the heading stays as it was.
    const CVector3 behind = -body.GetForward();
    body.Reset(&position, &behind, &kAxisY);
}

void CNPCSkater::Respawn() {
    CVector3 position = GetPhysics().GetPosition();
    // One that fell out of the level comes back where it was heading.
    const PhysicsWorld& level = GetPhysics().GetWorld();
    // Just x and z come from the saved position. The height is that of the level's start.
    if (position.y < level.resetHeight) position = {m_savedPosition.x, level.startPosition.y, m_savedPosition.z};

    ResetToReady(kResetForPlacement);
    PlaceAt(position + kAxisY * (CSkaterPhysics::kSphereRadius + kGroundClearance));
    ChangeState(kSkaterStateSkating);
    ShowGesture(ANIMATION_START_RUN);
}

bool CNPCSkater::LatchGrounded() {
    const bool inAir = GetPhysics().IsInAir();
    if (!inAir) AllowJumpAtOnce();
    return inAir;
}

void CNPCSkater::Drive(float) {
    const CVector3 way = m_savedPosition - GetPhysics().GetPosition();
    // The remainder brings the difference into -180 to 180 degrees, so it turns the shorter way.
    // For a target at -170 and a heading of 170 degrees, -340 becomes 20.
    const float offCourse = std::remainder(std::atan2(way.x, way.z) - GetPhysics().GetHeading(), 2 * kPi);
    // Steering grows in proportion up to the full angle: 5 degrees off course gives a third, 20
    // degrees is clamped to 1.
    GetCommands().ride = {.crouch = true, .steering = std::clamp(offCourse / kFullSteeringAngle, -1.0f, 1.0f)};
}

}  // namespace zb_skateboarding
