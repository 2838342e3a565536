#include "game/skater/camera/game_camera.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/sound_system.h"
#include "engine/core/io/text.h"
#include "engine/render/collision/icoll_data.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/challenge_in_play.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/options/gameplay_options.h"
#include "game/base/util/resources.h"
#include "game/physics/skater_physics.h"
#include "game/skater/camera/camera_states.h"
#include "game/skater/npc_skater.h"
#include "game/skater/npc_skater_mgr.h"
#include "game/skater/player_skater.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kStandardAspect = 4.0f / 3;
/// Higher than this the view would look straight down, and the skater's up and down would turn over.
constexpr float kSteepestPitch = Degrees(65);
constexpr float kWorthSwinging = 40;  // cm
/// The focus trails the skater's height by no more than this, so that a long fall stays in the picture.
constexpr float kLongestHeightLag = 130;
/// Above the board: with the look height, what the camera keeps in sight of him.
constexpr float kHipHeight = 75;  // cm

/// The share of the remaining way that an easing at `rate` covers in `seconds`, whatever the frame rate.
float EasedShare(float rate, float seconds) {
    return 1 - std::exp(-rate * seconds);
}

/// Half the width and the height of the view one unit in front of the eye. A view of another shape shows the same
/// area, wider and lower or the other way round.
ViewWindow FitViewWindow(float fieldOfView, const Viewport& viewport) {
    const float aspect =
        static_cast<float>(std::max(viewport.width, 1)) / static_cast<float>(std::max(viewport.height, 1));
    const float halfWidth = std::tan(fieldOfView / 2) * std::sqrt(aspect / kStandardAspect);
    return {halfWidth, halfWidth / aspect};
}

/// `eye`, brought along the line towards `focus` until it stands `margin` out of every crown, since leaves that are
/// only drawn stop no probe. An eye whose focus lies in a crown stays: no place on the line is out of it.
CVector3 KeepOutOfCrowns(const CVector3& eye, const CVector3& focus, std::span<const Crown> crowns, float margin) {
    const float length = eye.Distance(focus);
    if (length <= 0) return eye;
    const CVector3 back = (eye - focus) / length;
    float reach = length;
    // A pull may bring the eye into another crown nearer the focus, so the crowns are passed until none moves it.
    for (size_t pass = 0; pass <= crowns.size(); ++pass) {
        bool moved = false;
        for (const Crown& crown : crowns) {
            const float radiusSquared = (crown.radius + margin) * (crown.radius + margin);
            const CVector3 fromCentre = focus - crown.centre;
            const float outside = fromCentre.LengthSquared() - radiusSquared;
            if (outside <= 0 || (fromCentre + back * reach).LengthSquared() >= radiusSquared) continue;
            const float half = fromCentre.Dot(back);
            const float entry = std::max(-half - std::sqrt(std::max(half * half - outside, 0.0f)), 0.0f);
            if (entry >= reach) continue;
            reach = entry;
            moved = true;
        }
        if (!moved) break;
    }
    return focus + back * reach;
}

/// From the focus towards the camera.
CVector3 GetBackDirection(const Orbit& orbit) {
    const float level = std::cos(orbit.pitch);
    return {-std::sin(orbit.heading) * level, std::sin(orbit.pitch), -std::cos(orbit.heading) * level};
}

using Range = CVariableParser::Range;

/// What "camera.xml" may hold: wide enough for any view one would tune, narrow enough that the view never turns over,
/// looks from inside the skater or loses its depth. Centimetres, radians, and rates per second.
constexpr Range kSightDistances{2000,
                                100'000};  // 20 m to a kilometre: past the near clip, and depth keeps its precision
constexpr Range kChaseDistances{50, 2000};
constexpr Range kPitches{-Degrees(60), kSteepestPitch};

constexpr CVariableParser::Tunable<CameraTunables> kCameraTunables[] = {
    {"m_fFieldOfView", &CameraTunables::m_fFieldOfView, {Degrees(20), Degrees(150)}},
    {"m_fNearClip", &CameraTunables::m_fNearClip, {1, 100}},
    {"m_fChasePitch", &CameraTunables::m_fChasePitch, kPitches},
    {"m_fVertPitch", &CameraTunables::m_fVertPitch, kPitches},
    {"m_fAirPitch", &CameraTunables::m_fAirPitch, kPitches},
    {"m_fLookHeight", &CameraTunables::m_fLookHeight, {0, 500}},
    // Easing rates: below a tenth the camera trails the skater by seconds; above a hundred it jumps.
    {"m_fTurnRate", &CameraTunables::m_fTurnRate, {0.1f, 100}},
    {"m_fRiseRate", &CameraTunables::m_fRiseRate, {0.1f, 100}},
    {"m_fLipAngle", &CameraTunables::m_fLipAngle, {0, Degrees(90)}},
    {"m_fWallClearance", &CameraTunables::m_fWallClearance, {1, 200}},
    {"m_fShortestDistance", &CameraTunables::m_fShortestDistance, {30, 2000}},
    {"m_fRevolveSpeed", &CameraTunables::m_fRevolveSpeed, {Degrees(1), Degrees(720)}},
};

}  // namespace

/// Where the camera may go when a wall stands behind the skater: over it, round it on either side, or both.
const CCamera::Dodge CCamera::kWaysRound[] = {
    {0, 0},
    {0, Degrees(20)},
    {Degrees(30), 0},
    {-Degrees(30), 0},
    {0, Degrees(40)},
    {Degrees(30), Degrees(25)},
    {-Degrees(30), Degrees(25)},
    {Degrees(60), 0},
    {-Degrees(60), 0},
    {Degrees(60), Degrees(30)},
    {-Degrees(60), Degrees(30)},
    {Degrees(95), Degrees(15)},
    {-Degrees(95), Degrees(15)},
    {Degrees(135), Degrees(25)},
    {-Degrees(135), Degrees(25)},
    {Degrees(180), Degrees(30)},
};

CCamera::~CCamera() {
    SetWorld(nullptr);
}

bool CCamera::Init(IObjectSceneFile* scene, IRenderTarget* target, uint32_t player) {
    ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
    m_player = player;
    m_engineCamera = Env().GetCore()->CreateCamera();
    if (!m_engineCamera) return false;
    m_engineCamera->SetRenderTarget(target);
    LoadTunables();
    SetWorld(scene);

    m_stateFactory = CreateObject<CCameraStateFactory>(*this);
    AddStateStack();
    PushState(kCameraChase);
    return true;
}

void CCamera::LoadTunables() {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
    variables.Bind(m_tunables, kCameraTunables);
    for (size_t option = 0; option < std::size(m_tunables.m_fChaseDistance); ++option) {
        variables.Bind(Format("m_fSightDistance[%zu]", option), m_tunables.m_fSightDistance[option], kSightDistances);
        variables.Bind(Format("m_fChaseDistance[%zu]", option), m_tunables.m_fChaseDistance[option], kChaseDistances);
    }
    // Shipped data: a fault in it is fatal.
    (void)loader->LoadVariablesFile(Env().GetPaths().m_strXMLPath + "camera.xml");
}

void CCamera::SetWorld(IObjectSceneFile* scene) {
    if (m_world) (void)m_world->RemoveCamera(m_engineCamera);  // Not there is as good as removed.
    m_world = scene ? FindWorldComponent(*scene) : nullptr;
    if (m_world) (void)m_world->AddCamera(m_engineCamera);  // Always true for the camera made with us.
}

void CCamera::SetTarget(CSkater* skater) {
    m_target = skater;
    SnapToTarget();
}

void CCamera::StartTwoPlayer() {
    const Viewport whole = m_engineCamera->GetViewport();
    const int32_t half = whole.height / 2;
    m_engineCamera->SetViewport({0, static_cast<int32_t>(m_player) * half, whole.width, half});
    ChangeState(kCameraSnap);
    ChangeState(kCameraChase);
}

void CCamera::SetCameraData(ICameraPlacement* placement) {
    m_placement = placement;
}

Orbit CCamera::GetChaseOrbit(const CSkater& skater) const {
    const CSkaterPhysics& body = skater.GetPhysics();
    return {
        .focus = body.GetPosition() + Normalized(body.GetUp() + kAxisY) * m_tunables.m_fLookHeight,
        .heading = body.GetHeading(),
        .pitch = m_tunables.m_fChasePitch,
        .distance = m_tunables.m_fChaseDistance[GameplayOptions().GetCamDist()],
    };
}

void CCamera::Approach(const Orbit& wanted, CSkater& skater, float seconds) {
    if (std::exchange(m_snapPending, false)) m_orbit = wanted;

    const float turn = EasedShare(m_tunables.m_fTurnRate, seconds);
    const float heightLag = (m_orbit.focus.y - wanted.focus.y) * (1 - EasedShare(m_tunables.m_fRiseRate, seconds));
    m_orbit.focus = wanted.focus + kAxisY * std::clamp(heightLag, -kLongestHeightLag, kLongestHeightLag);
    m_orbit.heading += std::remainder(wanted.heading - m_orbit.heading, 2 * kPi) * turn;
    m_orbit.pitch = Lerp(m_orbit.pitch, wanted.pitch, turn);
    m_orbit.distance = Lerp(m_orbit.distance, wanted.distance, turn);

    // Round or over a wall behind the skater, and back when there is room. The camera swings as fast as it turns, and
    // comes nearer at once, since a wall that has come between is never to be shown.
    const Dodge dodge = FindClearSight(wanted.focus, skater);
    m_sight.heading = Lerp(m_sight.heading, dodge.heading, turn);
    m_sight.rise = Lerp(m_sight.rise, dodge.rise, turn);
    float clear = MeasureSight(wanted.focus, GetSeenOrbit(), skater);
    if (clear < Shortest() && dodge.distance > clear) {
        m_sight = dodge;  // the swing would pass through the wall: cut
        clear = dodge.distance;
    }
    m_sight.distance = clear < m_sight.distance ? clear : Lerp(m_sight.distance, clear, turn);

    // Nearer than the chase, the camera trails the skater's height less, or the lag would put it into the wall.
    const float distance = std::max(m_sight.distance, Shortest());
    const CVector3 lag = (m_orbit.focus - wanted.focus) * std::min(distance / std::max(m_orbit.distance, 1.0f), 1.0f);
    const CVector3 position = wanted.focus + lag + GetBackDirection(GetSeenOrbit()) * distance;
    const CVector3 eye = position + FindLensShift(position, m_orbit.focus, skater);
    m_view = {KeepOutOfCrowns(eye, wanted.focus, Env().GetLevel().crowns, GetLensReach()), m_orbit.focus, kAxisY};
}

CVector3 CCamera::FindLensShift(const CVector3& eye, const CVector3& lookAt, CSkater& skater) const {
    // The sight line keeps a wall behind the camera at its clearance, but one beside the line, such as the wall of a
    // corner that the camera slides along, would cut through the near clip plane, and the picture would show what lies
    // behind it. Each side of the lens is probed both ways from the eye, since faces stop a probe from their front
    // alone.
    const float reach = GetLensReach();
    const CVector3 at = Normalized(lookAt - eye);
    const CVector3 right = Normalized(Cross(kAxisY, at));
    CSkaterPhysics& body = skater.GetPhysics();
    CVector3 shift;
    for (const CVector3& side : {right, -right, Cross(at, right), -Cross(at, right)}) {
        const CVector3 end = eye + side * reach;
        float room = reach;
        for (const OrmoPtr<ICollData>& wall : {body.ProbeWorld(eye, end), body.ProbeWorld(end, eye)}) {
            if (wall) room = std::min(room, (wall->GetPositionA() - eye).Dot(side));
        }
        shift -= side * (reach - std::max(room, 0.0f));
    }
    return shift;
}

float CCamera::GetLensReach() const {
    const ViewWindow window = FitViewWindow(m_tunables.m_fFieldOfView, m_engineCamera->GetViewport());
    return m_tunables.m_fNearClip * std::sqrt(1 + window.x * window.x + window.y * window.y);
}

float CCamera::Shortest() const {
    return std::min(m_tunables.m_fShortestDistance, m_orbit.distance);
}

Orbit CCamera::GetSeenOrbit() const {
    Orbit seen = m_orbit;
    seen.heading += m_sight.heading;
    seen.pitch = std::max(seen.pitch, std::min(seen.pitch + m_sight.rise, kSteepestPitch));
    return seen;
}

float CCamera::MeasureSight(const CVector3& focus, const Orbit& orbit, CSkater& skater) const {
    // Faces stop a line from their front alone, so each line is probed both ways: a ramp's back or a box's far side
    // faces away from the skater, and towards the camera.
    const float clearance = m_tunables.m_fWallClearance;
    const CVector3 back = GetBackDirection(orbit);
    const CVector3 farthest = focus + back * (orbit.distance + clearance);
    CSkaterPhysics& body = skater.GetPhysics();
    const CVector3 hips = body.GetPosition() + body.GetUp() * kHipHeight;
    float depth = orbit.distance + clearance;
    for (const CVector3& part : {focus, hips}) {
        for (const OrmoPtr<ICollData>& wall : {body.ProbeWorld(part, farthest), body.ProbeWorld(farthest, part)}) {
            if (wall) depth = std::min(depth, (wall->GetPositionA() - focus).Dot(back));
        }
    }
    return depth - clearance;
}

CCamera::Dodge CCamera::FindClearSight(const CVector3& skaterFocus, CSkater& skater) const {
    // The sight line starts at the skater himself, since the trailing focus may lie inside a ramp. The ways round come
    // in the order of how far they stray from the chase: the first with the whole distance clear wins, else the one
    // that sees furthest.
    Dodge best{.distance = -1};
    for (const Dodge& way : kWaysRound) {
        Orbit orbit = m_orbit;
        orbit.heading += way.heading;
        orbit.pitch = std::max(orbit.pitch, std::min(orbit.pitch + way.rise, kSteepestPitch));
        const float clear = MeasureSight(skaterFocus, orbit, skater);
        if (clear >= m_orbit.distance) return {way.heading, way.rise, m_orbit.distance};
        // A way round must gain clearly over the one before, or the camera would swing for a few centimetres.
        if (clear > best.distance + kWorthSwinging || (best.distance < Shortest() && clear > best.distance))
            best = {way.heading, way.rise, clear};
    }
    return best;
}

void CCamera::Update(float seconds) {
    IStateMachine::Update(seconds);
    m_engineCamera->GetFrame()->LookAt(m_view.position, m_view.lookAt, m_view.up);
    if (m_player == 0) GetSystemPtr<CMilesSoundSystem>()->SetListenerMatrix(m_engineCamera->GetFrame()->GetMatrix());
}

/// Every frame, since a new viewport resets the field of view and a world may shorten the clip range.
void CCamera::SetLens() {
    m_engineCamera->SetNearClip(m_tunables.m_fNearClip);
    m_engineCamera->SetFarClip(m_tunables.m_fSightDistance[DisplayOptions().GetSightDistance()]);

    const ViewWindow window = FitViewWindow(m_tunables.m_fFieldOfView, m_engineCamera->GetViewport());
    m_engineCamera->SetViewWindow(window.x, window.y);
}

void CCamera::RenderFrame() {
    SetLens();
    Env().SetFrameBegun(m_engineCamera->BeginRender(kClearAll));
    if (!Env().HasFrameBegun()) return;

    // The sky stands in the scene's first render list.
    Env().GetLevel().scene->Render(m_engineCamera);
    if (const OrmoPtr<IChallengeInPlay> challenge = Env().GetChallengeInPlay())
        challenge->RenderObjects(m_engineCamera);
    for (const auto& [name, opponent] : Env().Get<CNPCSkaterMgr>().GetSkaters()) opponent->Render(m_engineCamera);
    for (CPlayerSkater* skater : Env().FindEach<CPlayerSkater>()) {
        if (skater) skater->Render(m_engineCamera);
    }
}

}  // namespace zb_skateboarding
