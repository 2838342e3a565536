/*
 * Flies the body over a spine on a path fixed at the take-off. OnEnter stores the flight and the
 * lean of both faces, and Update drives place and tilt from one clock, m_fSeconds. Once that clock
 * has passed the flight's time, the body is drawn down instead, until a contact hands it to Skate.
 */
#include "game/physics/states/spine_transfer_state.h"

#include <cmath>

#include "game/physics/physics_manager.h"

namespace zb_skateboarding {
namespace {

/// The line probe straight down, and the pull towards what it meets, per update.
constexpr float kProbeDepth = 10000;
constexpr float kPull = 10;

}  // namespace

bool CSkaterPhysicsStateSpineTransfer::OnEnter() {
    CSkaterPhysics& body = Body();
    body.RefreshNearbyEdges();
    const std::optional<SpineFlight> flight = body.TakeSpineFlight();
    if (!flight) return false;

    // Set only with a flight in hand: Update reads it to choose between flying and going back to
    // Skate.
    m_bFlying = true;
    m_flight = *flight;
    m_fStart = body.GetPosition().Dot(m_flight.across);
    m_fNearLean = GetLean(body.GetSurfaceNormal());
    m_fFarLean = GetLean(m_flight.farNormal);
    body.GetFlags().vertAir = true;
    CVector3 velocity = body.GetVelocity();
    velocity.y = m_flight.rise;
    body.SetVelocity(velocity);
    return true;
}

void CSkaterPhysicsStateSpineTransfer::Update(float seconds) {
    CSkaterPhysics& body = Body();
    if (!m_bFlying) return body.ChangeState(kPhysicsSkate);

    body.RefreshNearbyEdges();
    body.RefreshVolumes();
    // Taken before the clock moves on, so the step that crosses the end is still eased: share
    // stops at 1, the rate is 0 and the body is put at the full distance.
    const bool wasOver = m_fSeconds >= m_flight.seconds;
    m_fSeconds += seconds;
    const float share = std::min(m_fSeconds / m_flight.seconds, 1.0f);
    const CVector3& across = m_flight.across;

    // Across, the ease says how fast it goes; up, down and along the coping it flies freely.
    if (!wasOver) {
        const CVector3 velocity = body.GetVelocity();
        const float rate = share < 1 ? m_flight.distance * EaseRate(share) / m_flight.seconds : 0;
        body.SetVelocity(velocity + across * (rate - velocity.Dot(across)));
    } else {
        DrawTowardsSurface();
    }
    body.Integrate(seconds, Tunables().m_fGravity, -kAxisY);
    if (!wasOver) {
        const CVector3 position = body.GetPosition();
        // Puts the across part exactly on the curve, whatever the integration made of it; the
        // other parts stay as integrated. Halfway, Ease(0.5) = 0.25 * 2 = 0.5 of the distance.
        body.SetPosition(position + across * (m_fStart + m_flight.distance * Ease(share) - position.Dot(across)));
    }

    const float lean = Lerp(m_fNearLean, m_fFarLean, Ease(share));
    // Turns an angle of GetLean back into a normal: between leans of -80 and 80 degrees, the
    // halfway lean is 0, straight up.
    body.SetSurfaceNormal(across * std::sin(lean) + kAxisY * std::cos(lean));
    body.UpdateOrientation();
    body.UpdateFrames();

    if (const ContactCode code = CheckContact(seconds); code != kNoContact) {
        body.RestoreStepStart();
        OnContact(code);
        body.ChangeState(kPhysicsSkate);
    }
    body.CheckGround(seconds);
    EndUpdate(seconds);
}

float CSkaterPhysicsStateSpineTransfer::GetLean(const CVector3& normal) const {
    return std::atan2(normal.Dot(m_flight.across), normal.y);
}

/// The velocity gains a little towards the surface straight below.
void CSkaterPhysicsStateSpineTransfer::DrawTowardsSurface() {
    CSkaterPhysics& body = Body();
    if (const OrmoPtr<ICollData> below = body.ProbeAlong(kProbeDepth, kAxisY)) {
        body.SetVelocity(body.GetVelocity() - below->GetContactPoint() * kPull);
    }
}

}  // namespace zb_skateboarding
