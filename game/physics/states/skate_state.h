#pragma once

#include "game/physics/states/physics_state.h"

namespace zb_skateboarding {

/// Rolling, jumping and falling. Each step moves the body freely under gravity, then goes back to the first thing that
/// it hit, turns the motion along that, and spends the rest of the step, until nothing more is hit.
class CSkaterPhysicsStateSkate : public CSkaterPhysicsState {
public:
    void Update(float seconds) override;

protected:
    enum ContactCode : int32_t {
        kNoContact,
        kGroundContact,
        kWallContact,
        kOverhangContact,  ///< Also a wall too low for the bumper.
        kBumpContact,
        kBail,
        kStuck,
    };

    [[nodiscard]] bool OnEnter() override;

    /// Resolves the step that was just integrated, and answers the last kind of contact in it.
    ContactCode CheckContact(float seconds);
    /// Tells the body and the skater what that contact means.
    void OnContact(ContactCode code);

private:
    // The step (skate_state.cpp).
    [[nodiscard]] bool CanControlSpeed() const;
    /// The share of gravity, as the Y of its direction.
    float GravityScale() const;
    [[nodiscard]] bool ShouldTakeOff() const;
    [[nodiscard]] bool ShouldPushOff() const;
    void PushOff();
    void OnNoContact(float seconds);
    [[nodiscard]] bool StickToGround();
    void LevelOut(float seconds);
    void OnLanding();
    void OnCollision();
    void OnBail();

    // The contact test (skate_contacts.cpp). A test that finds a wall or a bump makes that the `hit`.
    ContactCode TestWall(float seconds, OrmoPtr<ICollData>& hit);
    ContactCode TestGround(float seconds, const ICollData* hit);
    ContactCode ProcessBumps(float seconds, OrmoPtr<ICollData>& hit);
    [[nodiscard]] bool IsFloorFromSteep(const ICollData& hit);
    [[nodiscard]] bool IsUprightWall(const ICollData& hit) const;
    /// Takes the step again, only as far as the contact.
    void RewindTo(const ICollData& hit, float seconds, const CVector3& position);
    void AcceptWallContact(const ICollData& hit, ContactCode code);
    void TurnAlongWall(const CVector3& normal);
    void TurnFromBump(const CVector3& normal);
    void TurnAway(bool clockwise, float radians);
    void AlignToSurface(const CVector3& normal);
    void PushAlong(const CVector3& normal, float distance);

    CVector3 m_vContactNormal = kAxisY;
    float m_fSpeedBeforeContacts = 0;
    bool m_bWallSide = false;  ///< Whether the last wall turned the board clockwise.
    bool m_bBail = false;
    bool m_bStartedInAir = false;
};

}  // namespace zb_skateboarding
