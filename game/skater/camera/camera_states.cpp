#include "game/skater/camera/camera_states.h"

#include <algorithm>
#include <cmath>

#include "game/physics/skater_physics.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/skater.h"

namespace zb_skateboarding {
namespace {

/// Slower than this over the ground, the velocity says nothing about where to look.
constexpr float kSlowestTravel = 120;  // cm/s
/// How strongly the view turns away from a ramp that the skater comes down, as a speed beside his own.
constexpr float kPullOffRamp = 600;  // cm/s
constexpr float kLookAhead = 100;
/// How far the view's focus trails the skater's height on the way up through a vert air.
constexpr float kAirHeightLag = 40;  // cm

/// A state that keeps the skater in view.
class COrbitState : public IState {
public:
    explicit COrbitState(CCamera& camera) : m_camera(camera) {}

    void Update(float seconds) final {
        const OrmoPtr<CSkater> skater = m_camera.GetTarget();
        if (!skater) return;
        Orbit wanted = m_camera.GetChaseOrbit(*skater);
        Adjust(wanted, *skater, seconds);
        m_camera.Approach(wanted, *skater, seconds);
    }

protected:
    virtual void Adjust(Orbit& wanted, const CSkater& skater, float seconds) = 0;

    CCamera& m_camera;
};

/// Stays behind the way the skater travels, however the board spins. Above a ramp it climbs and looks down.
class CStateChase : public COrbitState {
public:
    using COrbitState::COrbitState;

    bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) override {
        if (previousId == kCameraFollowData) m_camera.SnapToTarget();
        return IState::Enter(machine, stack, previousId, id);
    }

private:
    void Adjust(Orbit& wanted, const CSkater& skater, float) override {
        const CSkaterPhysics& body = skater.GetPhysics();
        if (body.IsInTrickAir()) {
            // Above the coping the board turns over, and seen from above he would show upside down. The view stays
            // level and behind him, where it was, and looks a little up at his middle from just above the deck.
            wanted.focus = body.GetPosition() + body.GetUp() * (m_camera.GetTunables().m_fLookHeight / 2);
            wanted.pitch = m_camera.GetTunables().m_fAirPitch;
            wanted.heading = m_camera.GetOrbit().heading;
            // It may trail him a little on the way up, since he stands up over the board and his head would leave the
            // picture, but never stays above him as he comes down.
            Orbit& orbit = m_camera.GetOrbit();
            orbit.focus.y = std::clamp(orbit.focus.y, wanted.focus.y - kAirHeightLag, wanted.focus.y);
            return;
        }
        if (!body.IsSteep() && !skater.IsAirborne()) return;

        CVector3 travel = body.GetVelocity();
        if (body.IsSteep()) {
            wanted.pitch = m_camera.GetTunables().m_fVertPitch;
            travel = travel.y > 0 ? CVector3() : travel + body.GetSurfaceNormal() * kPullOffRamp;
        }
        wanted.heading = std::hypot(travel.x, travel.z) > kSlowestTravel ? std::atan2(travel.x, travel.z)
                                                                         : m_camera.GetOrbit().heading;
    }
};

/// Watches a lip trick from one side.
class CStateLipView : public COrbitState {
public:
    CStateLipView(CCamera& camera, float side) : COrbitState(camera), m_side(side) {}

private:
    void Adjust(Orbit& wanted, const CSkater&, float) override {
        wanted.heading += m_side * m_camera.GetTunables().m_fLipAngle;
    }

    float m_side;
};

class CStateRevolve : public COrbitState {
public:
    explicit CStateRevolve(CCamera& camera) : COrbitState(camera), m_heading(camera.GetOrbit().heading) {}

private:
    void Adjust(Orbit& wanted, const CSkater&, float seconds) override {
        m_heading += m_camera.GetTunables().m_fRevolveSpeed * seconds;
        wanted.heading = m_heading;
    }

    float m_heading;
};

/// Sits rigidly behind the skater, from the moment it is entered.
class CStateSnap : public COrbitState {
public:
    using COrbitState::COrbitState;

    bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) override {
        Update(0);
        return IState::Enter(machine, stack, previousId, id);
    }

private:
    void Adjust(Orbit&, const CSkater&, float) override { m_camera.SnapToTarget(); }
};

class CStateFollowData : public IState {
public:
    explicit CStateFollowData(CCamera& camera) : m_camera(camera) {}

    void Update(float) override {
        const ICameraPlacement* placement = m_camera.GetCameraData();
        if (!placement) return;
        const CMatrix view = placement->GetViewMatrix();
        m_camera.SetViewVectors({view.GetPos(), view.GetPos() + view.GetAt() * kLookAhead, view.GetUp()});
    }

private:
    CCamera& m_camera;
};

}  // namespace

OrmoPtr<IState> CCameraStateFactory::CreateState(int32_t id) {
    switch (id) {
        case kCameraChase: return CreateObject<CStateChase>(m_camera);
        case kCameraLipLeft: return CreateObject<CStateLipView>(m_camera, 1.0f);
        case kCameraLipRight: return CreateObject<CStateLipView>(m_camera, -1.0f);
        case kCameraRevolve: return CreateObject<CStateRevolve>(m_camera);
        case kCameraSnap: return CreateObject<CStateSnap>(m_camera);
        case kCameraFollowData: return CreateObject<CStateFollowData>(m_camera);
        default: return nullptr;
    }
}

}  // namespace zb_skateboarding
