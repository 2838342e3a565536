/// A skater's physical body: a point mass with a heading, an orientation that follows the surface under it, and a state
/// machine that moves it. Its position is the centre of a small sphere that rolls on the ground.
///
/// The skater switches it between the states; by itself it only goes between Skate and TrickAir, and back to Skate when
/// an edge runs out or a spine transfer lands. It knows the skater only as an IRider and the level only as a
/// PhysicsWorld. Once warm, an update allocates nothing.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/matrix.h"
#include "engine/render/collision/icollision_volume.h"
#include "game/base/framework/state_machine.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/motion.h"
#include "game/physics/rider.h"

namespace zb_skateboarding {

class CBumper;
class CPostureRig;
class CSkaterCollisionMgr;
class IGameEnv;

enum PhysicsStateId : int32_t {
    kPhysicsReady = 1,  ///< Stands still.
    kPhysicsSkate,      ///< Rolls, jumps and falls.
    kPhysicsGrind,      ///< After a successful FindGrind.
    kPhysicsLip,        ///< Holds on the nearest edge and keeps its velocity, which the skater sets for the drop in.
    kPhysicsSkitch,     ///< After SetSkitchObject.
    kPhysicsTrickAir,   ///< Flies above a ramp's edge, locked to it.
    kPhysicsSpineTransfer = 8,  ///< After a successful FindSpineTransfer.
};

/// How the board meets an edge.
enum EdgeApproach : int32_t {
    kNoEdge,
    kAlongEdgeA,  ///< A and B are the two sides that it can come from.
    kAlongEdgeB,
    kAcrossEdgeA,
    kAcrossEdgeB,
};

/// The way over a spine: from where the body leaves the coping of one ramp going up, on an arc over it, to just outside
/// the top of the ramp that stands back to back with that one, coming down along its face.
struct SpineFlight {
    CVector3 across;     ///< Level, from the near face over the coping.
    float distance = 0;  ///< How far the arc carries the body that way.
    CVector3 farNormal;  ///< Of the far face, near its top.
    float rise = 0;      ///< The upward speed that the arc starts with.
    float seconds = 0;   ///< From the take-off until the body is back down at the far coping's height.
};

/// The level as a body sees it. Only the scene may be missing.
struct PhysicsWorld {
    /// The level in play's, as `env` lends it.
    static PhysicsWorld Of(IGameEnv& env);

    OrmoPtr<CPhysicsManager> tunables;
    OrmoPtr<CSkaterCollisionMgr> collision;
    OrmoPtr<CGrindManager> grinds;
    OrmoWeakPtr<IObjectSceneFile> scene;  ///< Reports what the body's capsule touches.
    CVector3 startPosition;
    float startHeading = 0;
    float resetHeight = 0;
};

struct BodyShape {
    float height = 0;
    float radius = 0;
};

/// What the body has found out about its situation. The skater sets `launched` and clears `ollieLanded`.
struct BodyFlags {
    bool grounded = false;         ///< The last step touched the ground.
    bool inAir = false;            ///< Set by the ground probe, and cleared only by a landing.
    bool vertAir = false;          ///< From taking off above a ramp until the landing.
    bool launched = false;         ///< From a jump until the landing: the body neither hugs the ground nor levels out.
    bool ollieLanded = false;      ///< It landed during the ollie's in-air animation.
    bool headingReversed = false;  ///< The last contact found it going backwards, and turned the heading round.
    bool airSteered = false;       ///< Steering was held for a while in this stretch of air.
    bool wallAhead = false;
    bool onVert = false;  ///< The board is on, or runs into, a face that curves up to near vertical.
    bool rampAhead = false;
};

class CSkaterPhysics : public IStateMachine {
public:
    static constexpr float kSphereRadius = 8;
    /// How far from the position the ground may be while the body counts as standing on it.
    static constexpr float kGroundReach = kSphereRadius + 2.5f;
    /// How far out from the line up through the position the poses of a skater who stands reach: his hands, his head
    /// and the board that he holds. Standing, the body keeps walls that far off.
    static constexpr float kStandingReach = 56;

    CSkaterPhysics();
    ~CSkaterPhysics() override;

    /// Stands the body, Ready, at the level's start. It writes its placement into the model's frame; without a model
    /// it only moves.
    void Init(IRider& rider, IClump* model, const BodyShape& shape, PhysicsWorld world);
    void Update(float seconds) override;
    /// Puts it at rest somewhere else, facing against `look`. Without a position or a direction it takes the level's
    /// start or start heading; without a normal it keeps its tilt. The state stays.
    void Reset(const CVector3* position = nullptr, const CVector3* look = nullptr, const CVector3* normal = nullptr);
    /// How often it has been put somewhere by Reset, for what follows a ride and must not follow a jump elsewhere.
    uint32_t GetResetCount() const { return m_resets; }

    // Where it is and how it moves.

    const CVector3& GetPosition() const { return m_motion.position; }
    void SetPosition(const CVector3& position) { m_motion.position = position; }
    const CVector3& GetVelocity() const { return m_motion.velocity; }
    void SetVelocity(const CVector3& velocity) { m_motion.velocity = velocity; }
    float GetSpeed() const { return m_motion.velocity.Length(); }
    const CVector3& GetStepStartPosition() const { return m_stepStart.position; }
    /// Radians about world up, 0 to 2 pi. 0 faces +Z, and positive turns left.
    float GetHeading() const { return m_fHeading; }
    void SetHeading(float heading);
    /// The board's nose direction, as of the last UpdateOrientation.
    const CVector3& GetForward() const { return m_vForward; }
    const CVector3& GetSurfaceNormal() const { return m_vNormal; }
    /// The model's up vector: the board's, which eases towards the normal unless `alsoUp` sets it at once, stood up as
    /// far as the last UpdateModel was told.
    const CVector3& GetUp() const { return m_vModelUp; }
    void SetSurfaceNormal(const CVector3& normal, bool alsoUp = false);
    const CMatrix& GetWorldMatrix() const { return m_mWorld; }
    /// The texture name of what a probe met last; empty for none.
    const std::string& GetSurfaceName() const { return m_strSurface; }

    BodyFlags& GetFlags() { return m_flags; }
    const BodyFlags& GetFlags() const { return m_flags; }
    [[nodiscard]] bool IsInAir() const { return m_flags.inAir; }
    [[nodiscard]] bool IsGrounded() const { return m_flags.grounded; }
    [[nodiscard]] bool IsOnVert() const { return m_flags.onVert; }
    [[nodiscard]] bool IsRampAhead() const { return m_flags.rampAhead; }
    [[nodiscard]] bool IsWallAhead() const { return m_flags.wallAhead; }
    [[nodiscard]] bool IsInTrickAir() const { return GetStateId() == kPhysicsTrickAir; }
    [[nodiscard]] bool IsInSpineTransfer() const { return GetStateId() == kPhysicsSpineTransfer; }
    /// Tilted by more than 60 degrees.
    [[nodiscard]] bool IsSteep() const;
    /// The angle turned since the last landing, and the sign of the last turn.
    float GetAirSpin() const { return m_fAirSpin; }
    [[nodiscard]] bool IsSpinPositive() const { return m_bSpinPositive; }
    /// How far the board points away from straight up the ramp, signed, as of the last RampRotate on one.
    float GetRampAngle() const { return m_fRampAngle; }
    /// Just before the last contact with the ground from the air.
    const CVector3& GetLandingVelocity() const { return m_vLandingVelocity; }
    [[nodiscard]] bool IsHardLanding() const;

    // What the skater does with it.

    /// Turns the heading. In the air that counts as spin.
    void Rotate(float radians);
    /// Turns the board, the velocity and the pull of the slope about the normal, the way that the player holds.
    void SteerAboutNormal(float radians);
    /// `jump.x` is the horizontal and `jump.y` the vertical take-off speed. On vert it leaves along the board.
    void ApplyJumpVelocity(const CVector3& jump);
    /// An acceleration for the next step.
    void AddImpulse(const CVector3& acceleration) { m_vImpulses.push_back(acceleration); }
    void StopMotion();
    float GetTargetSpeed() const;
    void SetBoostSpeed(float speed) { m_fBoostSpeed = speed; }

    /// These take the edge that they find, or none, as the one to ride. Unless they answer kNoEdge, the skater may
    /// change the body to Grind or Lip.
    EdgeApproach FindGrind();
    EdgeApproach FindLip();
    /// What the last of those two answered.
    EdgeApproach GetEdgeApproach() const { return m_eApproach; }
    CEdgeRide& GetRide() { return m_ride; }
    const CEdgeRide& GetRide() const { return m_ride; }
    /// Tells the rider too.
    void SetRide(CEdgeRide ride);

    /// True when the body has just left the coping of a ramp going up, and the face of another ramp falls away behind
    /// that coping within reach. The skater may then change the body to SpineTransfer, which takes the way found.
    [[nodiscard]] bool FindSpineTransfer();
    /// What the last search found, once; nothing after a search that failed.
    std::optional<SpineFlight> TakeSpineFlight() { return std::exchange(m_spineFlight, std::nullopt); }

    /// Held weakly.
    void SetSkitchObject(ISkitchObject* object) { m_skitchObject = object; }
    OrmoPtr<ISkitchObject> GetSkitchObject() const { return m_skitchObject.Lock(); }
    /// Another skater's bump. The next update resolves it or drops it.
    void AddCollisionRecord(ICollData* bump) { m_vCollisionRecords.emplace_back(bump); }

    /// Aims the model's first two attached modifiers, when they are IK limbs, at where the animation has the feet.
    void UpdateIkTargets();
    /// Then stands the upper body up against the board's tilt, the more the slower it goes.
    void UpdateUpright(float seconds);

    ICollSphere* GetSphere() const { return m_sphere; }
    /// What touches triggers.
    ICollCapsule* GetCapsule() const { return m_capsule; }

    // Probes. A contact's GetPositionA is where the probe stopped, and its GetContactPoint the normal there.

    OrmoPtr<ICollData> Probe(const CVector3& from, const CVector3& to);
    /// Meets the level's own geometry alone, none of its objects.
    OrmoPtr<ICollData> ProbeWorld(const CVector3& from, const CVector3& to);
    /// From the position against `direction`.
    OrmoPtr<ICollData> ProbeAlong(float length, const CVector3& direction);
    /// A sphere that starts just clear of the position on the side of `direction`, and moves against it.
    [[nodiscard]] bool SweepSphere(float radius, float length, const CVector3& direction);

    // The steps that the states are made of.

    IRider& GetRider() const { return *m_rider; }
    IClump* GetModel() const { return m_model; }
    const PhysicsWorld& GetWorld() const { return m_world; }
    const CPhysicsManager& GetTunables() const { return *m_world.tunables; }
    CBumper& GetBumper() const { return *m_bumper; }
    Motion& GetMotion() { return m_motion; }
    const Motion& GetStepStart() const { return m_stepStart; }
    std::vector<OrmoPtr<ICollData>>& GetCollisionRecords() { return m_vCollisionRecords; }

    /// One step under gravity. With `position` the body ends there, whatever its velocity.
    void Integrate(float seconds, float gravity, const CVector3& gravityDir, const CVector3* position = nullptr);
    void RestoreStepStart() { m_motion = m_stepStart; }
    /// Pushes towards the target speed, or brakes. True when the brake has stopped the board.
    bool ControlSpeed();
    void ApplyImpulses(float seconds);
    /// Moves the sphere out of the world's faces that it has sunk into, which its sweeps would pass through.
    void LiftClear();

    /// The orientation from the heading and the normal; the volumes' matrices from that and the position; the model's
    /// frame from the heading, the up vector and the position.
    void UpdateOrientation();
    void UpdateFrames();
    /// `righting` turns the model's up that far from the board's towards the world's up, about the board's feet. It is
    /// only drawn: the body's volumes and its motion keep the board's orientation.
    void UpdateModel(float righting = 0);
    /// Takes a rotation as it is, until the next UpdateOrientation.
    void SetOrientation(const CMatrix& rotation, const CVector3& forward);
    /// How far the model's origin lies below the position.
    void SetModelDrop(float distance) { m_fModelDrop = distance; }
    void EaseUp(float seconds);
    /// Makes the present placement the start of the next sweep of the sphere and the bumper.
    void RefreshVolumes();

    void CheckGround(float seconds);
    /// Steps away, a little each update and over the same ground, from the walls within kStandingReach. Where it has
    /// room it looks round again only a few times a second, unless it has moved.
    void KeepStandingRoom(float seconds);
    void CheckReversed();
    void SetLandingVelocity(const CVector3& velocity) { m_vLandingVelocity = velocity; }
    void ClearAirSpin() { m_fAirSpin = 0; }
    [[nodiscard]] bool CanPump() const;
    void DetectRampAhead();
    /// On a steep face, turns an unsteered board to point back down it.
    void RampRotate(float seconds);

    const GrindPieces& RefreshNearbyEdges();
    const GrindPieces& GetNearbyEdges() const { return m_vNearbyEdges; }
    GrindSeeker MakeSeeker() const;
    float GetSnapRadiusSquared() const;

private:
    void CreateVolumes(const BodyShape& shape);
    /// Starts the sweeps of all the volumes, the capsule included, where the body now is.
    void BeginStep();
    void CloseLandedCombo();
    void WatchLongFall();
    void DetectVert();
    template <class Arrived>
    [[nodiscard]] bool FollowCurve(OrmoPtr<ICollData> hit, const CVector3& travel, float lift, float reach,
                                   const Arrived& arrived);
    void RampRotateAir(float seconds, float angle, float sign);
    void RampRotateGround(float seconds, float angle, float sign);
    void AddAirSpin(float radians);
    EdgeApproach ClassifyEdgeApproach(const EdgeHit& hit);
    /// The far ramp's face near its top, looked for behind the coping at `coping`: where it lies and its normal.
    std::optional<std::pair<CVector3, CVector3>> FindFarFace(const CVector3& coping, const CVector3& across);

    IRider* m_rider = nullptr;
    OrmoPtr<IClump> m_model;
    PhysicsWorld m_world;

    Motion m_motion;
    Motion m_stepStart;
    uint32_t m_resets = 0;
    std::vector<CVector3> m_vImpulses;
    float m_fBoostSpeed = 4500;
    CVector3 m_vLandingVelocity;
    BodyFlags m_flags;

    float m_fHeading = 0;
    CVector3 m_vForward = kAxisZ;
    CVector3 m_vNormal = kAxisY;
    CVector3 m_vUp = kAxisY;
    CVector3 m_vModelUp = kAxisY;
    CMatrix m_mOrientation;
    CMatrix m_mWorld;
    CMatrix m_mRotation;
    float m_fModelDrop = kSphereRadius;

    float m_fAirSteerTime = 0;
    float m_fAirSpin = 0;
    bool m_bSpinPositive = false;
    float m_fRampAngle = 0;
    std::optional<float> m_fFallStartHeight;
    /// Where KeepStandingRoom last looked round, and how long ago.
    CVector3 m_vRoomSeenFrom;
    float m_fRoomSeenSeconds = std::numeric_limits<float>::max();
    std::string m_strSurface;

    OrmoPtr<ICollSphere> m_sphere;
    OrmoPtr<ICollCapsule> m_capsule;
    OrmoPtr<CBumper> m_bumper;
    OrmoPtr<ICollLine> m_probe;
    OrmoPtr<ICollSphere> m_sweepSphere;
    CMatrix m_mSweepEnd;
    std::vector<OrmoPtr<ICollData>> m_vCollisionRecords;

    GrindPieces m_vNearbyEdges;
    CEdgeRide m_ride;
    EdgeApproach m_eApproach = kNoEdge;
    std::optional<SpineFlight> m_spineFlight;
    OrmoWeakPtr<ISkitchObject> m_skitchObject;
    OrmoPtr<CPostureRig> m_posture;
};

}  // namespace zb_skateboarding
