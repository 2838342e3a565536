/// One player's view: a state machine that places an engine camera, and the drawing of the level through it.
#pragma once

#include "game/base/data/camera_ids.h"
#include "game/base/framework/state_machine.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkater;

/// A view that the level's data gives a camera to take, while it is in kCameraFollowData.
class ICameraPlacement : public virtual IObject {
public:
    /// In world space: the view looks along `at`.
    virtual CMatrix GetViewMatrix() const = 0;
};

struct ViewVectors {
    CVector3 position;
    CVector3 lookAt = kAxisZ;
    CVector3 up = kAxisY;
};

/// Where a camera stands, seen from the point it looks at.
struct Orbit {
    CVector3 focus;
    float heading = 0;  ///< Of the view, about the world's up axis.
    float pitch = 0;    ///< Positive looks down.
    float distance = 0;
};

/// "camera.xml". Centimetres, radians, and rates per second.
struct CameraTunables {
    float m_fFieldOfView = 0;  ///< Horizontal, for a 4:3 view.
    float m_fNearClip = 0;
    float m_fSightDistance[3] = {};  ///< By the display option.
    float m_fChaseDistance[3] = {};  ///< By the gameplay option.
    float m_fChasePitch = 0;         ///< How steeply the camera looks down.
    float m_fLookHeight = 0;
    float m_fTurnRate = 0;
    float m_fRiseRate = 0;
    float m_fVertPitch = 0;  ///< The pitch while the skater flies above a ramp.
    float m_fLipAngle = 0;   ///< How far the camera swings aside for a lip trick.
    float m_fWallClearance = 0;
    float m_fShortestDistance = 0;  ///< However close a wall stands behind the skater.
    float m_fAirPitch = 0;          ///< In the air above a ramp; negative looks up.
    float m_fRevolveSpeed = 0;
};

class CCamera : public IStateMachine {
public:
    ~CCamera() override;

    /// `player` is below kMaxPlayers.
    [[nodiscard]] bool Init(IObjectSceneFile* scene, IRenderTarget* target, uint32_t player);
    /// Moves the engine camera into the scene's world; null takes it out.
    void SetWorld(IObjectSceneFile* scene);
    void SetTarget(CSkater* skater);
    /// Takes this player's half of the screen and starts behind the skater.
    void StartTwoPlayer();
    /// The next step goes the whole way at once: after a respawn there is no way worth showing.
    void SnapToTarget() { m_snapPending = true; }

    /// The placement that kCameraFollowData shows; null drops it.
    void SetCameraData(ICameraPlacement* placement);

    void Update(float seconds) override;
    /// Begins the engine camera's frame and draws the sky, the level and the skaters. The caller ends the frame.
    void RenderFrame();

    ICamera* GetEngineCamera() const { return m_engineCamera; }
    const ViewVectors& GetViewVectors() const { return m_view; }

    // What the states do with their camera.

    const CameraTunables& GetTunables() const { return m_tunables; }
    OrmoPtr<CSkater> GetTarget() const { return m_target.Lock(); }
    ICameraPlacement* GetCameraData() const { return m_placement; }
    Orbit& GetOrbit() { return m_orbit; }
    /// Behind `skater`, at the distance of the gameplay options.
    Orbit GetChaseOrbit(const CSkater& skater) const;
    /// Eases the orbit towards `wanted`, and takes the view from it, in front of any wall in between and out of the
    /// level's crowns of leaves.
    void Approach(const Orbit& wanted, CSkater& skater, float seconds);
    void SetViewVectors(const ViewVectors& view) { m_view = view; }

private:
    /// A way round what stands between the skater and the camera, beside the chase orbit.
    struct Dodge {
        float heading = 0;
        float rise = 0;
        float distance = 0;  ///< How far the camera can stand there.
    };
    static const Dodge kWaysRound[];

    void LoadTunables();
    float Shortest() const;
    /// The orbit, turned by the way round.
    Orbit GetSeenOrbit() const;
    /// How far from `focus` the camera can stand on `orbit` and see both the focus and the skater's hips, in front of
    /// the level's walls. Its objects, such as a character, are seen through.
    float MeasureSight(const CVector3& focus, const Orbit& orbit, CSkater& skater) const;
    Dodge FindClearSight(const CVector3& skaterFocus, CSkater& skater) const;
    /// What moves an eye looking at `lookAt` as far from the level's walls beside it, above and below it as the lens
    /// reaches.
    CVector3 FindLensShift(const CVector3& eye, const CVector3& lookAt, CSkater& skater) const;
    void SetLens();
    /// How far from the eye the corners of the near clip plane lie: a wall nearer than that shows through.
    float GetLensReach() const;

    CameraTunables m_tunables;
    OrmoPtr<ICamera> m_engineCamera;
    OrmoPtr<IWorld> m_world;
    OrmoWeakPtr<CSkater> m_target;
    OrmoPtr<ICameraPlacement> m_placement;
    uint32_t m_player = 0;
    Orbit m_orbit;
    Dodge m_sight;
    ViewVectors m_view;
    bool m_snapPending = true;
};

}  // namespace zb_skateboarding
