/*
 * Runs a skater's frame and settles how jumps, landings and combos end. Load must succeed first,
 * since it creates the body, the animations and the first state, which the other methods use.
 * Update then takes power-ups and commands, the state, the body, the model and last the timers, in
 * that order. Later state changes pass through EnterState, and ChangeState puts the lock in front
 * of it. The flight record links the parts: UpdateBody adds up its time in the air, and TouchDown
 * takes it and decides whether the skater falls.
 */
#include "game/skater/skater.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/text.h"
#include "engine/render/core/icore.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "engine/render/world/iworld.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/physics/grind/grind_manager.h"
#include "game/physics/physics_manager.h"
#include "game/physics/skater_physics.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/anim/animation_loader.h"
#include "game/skater/skater_dressing.h"
#include "game/skater/states/skater_state.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kLongAgo = 1000;  // seconds
constexpr float kAverageSkill = 5;
constexpr size_t kBioStance = 2;
/// Thigh, shin and foot of each leg.
constexpr int32_t kLegNodes[2][3] = {{2, 3, 4}, {7, 8, 9}};

/// A slow frame moves the body in steps no longer than this, so that it rides a curve as it does at full rate.
constexpr float kLongestBodyStep = 1.0f / 45;

/// Shorter hops are bumps in the ground, and never end in a fall.
constexpr float kShortestFlight = 0.15f;
constexpr float kSidewaysLanding = Degrees(68);
constexpr float kPerfectLanding = Degrees(7);
constexpr float kSlowestSidewaysFall = 300;  // cm/s

// The target speed under a power-up, as a multiple of the fastest crouch.
constexpr float kSuperSpeedFactor = 1.35f;
constexpr float kRocketFactor = 1.8f;

/// A character's body, in centimetres: from a small child to a tall adult.
constexpr CVariableParser::Range kBodyHeights{50, 250};
constexpr CVariableParser::Range kBodyRadii{5, 60};

}  // namespace

/// What the character's file says about its body.
struct CSkater::Build {
    BodyShape shape{.height = 120, .radius = 28};
    bool goofy = false;
};

CSkater::CSkater() : m_secondsSinceJump(kLongAgo), m_secondsSinceGrind(kLongAgo) {}

CSkater::~CSkater() {
    m_stacks.Clear();
    // The dressing was built on this skater and its world, so it goes while both are still whole.
    // The world is null if Load found no model or animations, and then there is nothing to remove.
    m_dressing.reset();
    if (m_world) (void)m_world->RemoveElement(m_model);  // Always true.
}

bool CSkater::Load(IWorld& world, int32_t character, std::string_view fileName) {
    const std::string path =
        Env().GetPaths().m_strArtPath + std::string(CMenuOptions::GetModelsFolder()) + std::string(fileName);
    const AnimationSet set = LoadAnimationSet(path, character);
    if (!set.model || !set.animations) return false;
    m_character = character;
    m_model = set.model;
    m_animations = set.animations;
    m_world = &world;
    (void)world.AddElement(m_model);  // Always true.
    if (character != kOtherCharacter) AttachLegModifiers();

    const Build build = LoadBuild(path);
    m_animations->SetMirrored(build.goofy);
    m_physics = CreateObject<CSkaterPhysics>();
    m_physics->Init(*this, m_model, build.shape, PhysicsWorld::Of(Env()));
    m_dressing = std::make_unique<CSkaterDressing>(*this, world);

    m_stateFactory = CreateObject<CSkaterStateFactory>(*this);
    AddStateStack();
    PushState(kSkaterStateReady);
    // An unknown id is said by the manager.
    (void)m_animations->PlayAnimation(ANIMATION_IDLE, kPlayLooping);
    // The level's intro shows the skater before its first update.
    UpdateModel(0);
    return true;
}

CSkater::Build CSkater::LoadBuild(std::string_view path) {
    Build build;
    std::vector<float> skills;
    std::vector<std::string> bio;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    loader->GetVariables().Bind("m_fHeight", build.shape.height, kBodyHeights);
    loader->GetVariables().Bind("m_fRadius", build.shape.radius, kBodyRadii);
    loader->GetVariables().Bind("m_vSkills", skills);
    loader->GetVariables().Bind("m_vBio", bio);
    // Shipped data: a fault in it is fatal.
    (void)loader->LoadVariablesFile(path);

    // Makes the list fit m_skills exactly, or the copy could run past its end. A file with 7, 6, 8
    // gives 7, 6, 8, 5, 5; values beyond the fifth are dropped.
    skills.resize(kSkillCount, kAverageSkill);
    std::ranges::copy(skills, m_skills.begin());
    build.goofy = bio.size() > kBioStance && EqualsNoCase(bio[kBioStance], "goofy");
    return build;
}

void CSkater::AttachLegModifiers() {
    for (const auto [thigh, shin, foot] : kLegNodes) {
        m_model->AttachObject(
            Env().GetCore()->CreateIkModifier(thigh, shin, foot, kModifyPosition | kModifyRotation, nullptr));
    }
}

void CSkater::Update(float seconds) {
    UpdatePowerUps(seconds);
    Drive(seconds);
    // Everything below receives the scaled time, so the age of requests and the wait between jumps
    // change with the physics. Power-ups and Drive have already run on real time.
    if (HasPower(POWER_MOLASSES_TIME)) seconds *= m_physics->GetTunables().m_fMolassesTimePhysics;

    IStateMachine::Update(seconds);
    UpdateBody(seconds);
    UpdateModel(seconds);

    m_commands.Age(seconds);
    m_score.Update(seconds);
    m_secondsSinceJump += seconds;
    m_secondsSinceGrind += seconds;
}

void CSkater::UpdatePowerUps(float seconds) {
    m_powerUps.Update(seconds);
    if (HasPower(POWER_110_JUICE)) m_score.FillJuice();
    // A running push keeps the speed that Boost set; without this return the carried power-up
    // would overwrite it. IsBoosted is also false during a fall, which gets no speed.
    if (m_powerUps.IsPushedByBoost() || !IsBoosted()) return;
    const float factor = HasPower(POWER_ROCKETBOARD) ? kRocketFactor : kSuperSpeedFactor;
    m_physics->SetBoostSpeed(m_physics->GetTunables().m_fCrouchedSpeedMax * factor);
}

void CSkater::UpdateBody(float seconds) {
    // A vehicle moves once a frame, and its rider with it.
    const int steps = IsSkitching() ? 1 : std::max(static_cast<int>(std::ceil(seconds / kLongestBodyStep)), 1);
    // A frame of 0.05 s makes ceil(2.25) = 3 steps of about 0.0167 s. The minimum of one step
    // keeps a frame of no length from dividing by zero.
    const float step = seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Cleared before each step, so that one reversal swaps the stance once and not again in
        // the steps after it.
        m_physics->GetFlags().headingReversed = false;
        m_physics->Update(step);
        if (m_physics->GetFlags().headingReversed) SwapStance();

        if (IsAirborne()) {
            m_flight.seconds += step;
        } else {
            TouchDown();
        }
    }
    m_physics->GetFlags().ollieLanded = false;
}

void CSkater::UpdateModel(float seconds) {
    m_animations->Update(seconds);
    if (m_character != kOtherCharacter) {
        m_physics->UpdateIkTargets();
        m_physics->UpdateUpright(seconds);
        m_model->UpdateAttached();
        m_model->UpdateSkeletonAndLinks();
    }
    m_dressing->Update(seconds);
}

void CSkater::Render(ICamera* camera) {
    m_dressing->Render(camera);
}

OrmoPtr<CSkaterState> CSkater::GetState() const {
    const OrmoPtr<CStateStack> stack = FindStack(kMainStack);
    return stack ? QueryPtr<CSkaterState>(stack->GetTopState()) : nullptr;
}

void CSkater::ChangeState(int32_t stateId, int32_t stackId) {
    if (!m_stateLocked && stackId == kMainStack) EnterState(stateId);
}

// Ignores the lock, which is for callers to test; ResetToReady relies on that to get out of a
// locked state. If the machine keeps the same state object, neither End nor Begin runs and a
// queued landing stays.
void CSkater::EnterState(int32_t stateId) {
    const OrmoPtr<CSkaterState> previous = GetState();
    IStateMachine::ChangeState(stateId);
    const OrmoPtr<CSkaterState> state = GetState();
    if (state == previous) return;
    // Both run with the new state on the stack, since the body asks for its id.
    m_queuedLandingState = kNoState;
    previous->End(stateId);
    state->Begin();
}

void CSkater::ChangeSkaterState(int32_t stateId) {
    // A change into the queued state is a landing, so that is judged first. If it ends in a fall,
    // the fall stands and the queued state isn't entered.
    if (stateId == m_queuedLandingState) {
        TouchDown();
        if (GetStateId() == kSkaterStateFallDown) return;
    }
    ChangeState(stateId);
}

void CSkater::ResetToReady(ResetReason reason) {
    // The score closes the combo directly here; this class's own CloseCombo would judge a landing
    // and could pay out the points.
    if (HasOpenCombo()) m_score.BreakCombo();
    m_score.CloseCombo();
    m_flight = {};
    m_commands = {};
    EnterState(kSkaterStateReady);
    ResetGrindBalance();
    m_physics->GetWorld().grinds->ClearLastFound();

    // By way of rolling, which makes the body forget that it was in the air.
    m_physics->ChangeState(kPhysicsReady);
    m_physics->ChangeState(kPhysicsSkate);
    m_physics->ChangeState(kPhysicsReady);
    m_physics->GetFlags().launched = false;
    m_physics->StopMotion();
    m_physics->SetSurfaceNormal(kAxisY, true);
    ShowGesture(ANIMATION_STAND_TO_IDLE);
    m_dressing->Reset();
    if (reason == kResetForPlacement) OnPlaced();
}

bool CSkater::Jump(float charge) {
    ORMO_CHECK_MSG(charge >= 0 && charge <= 1, "a jump charged %g", static_cast<double>(charge));
    if (m_stateLocked || m_secondsSinceJump < m_physics->GetTunables().m_fTimeBetweenJumps) return false;
    // The kind is read before OnJump spends the jump, since the last one clears it. HasPower also
    // covers the cheat, which gives the mega jump with nothing carried.
    Launch(charge, HasPower(POWER_MEGA_OLLIE) ? POWER_MEGA_OLLIE : m_powerUps.GetKind());
    m_powerUps.OnJump();
    return true;
}

void CSkater::ForceOllie(bool boost) {
    // Takes no account of the wait between jumps and spends no jump of a power-up.
    if (!m_physics->IsInAir() && !m_stateLocked) Launch(1, boost ? POWER_SUPER_OLLIE : m_powerUps.GetKind());
}

void CSkater::Launch(float charge, PowerUpKind power) {
    EnterState(SKATER_OLLIE);
    m_physics->ApplyJumpVelocity(GetJumpVector(charge, power));
    m_physics->GetFlags().launched = true;
    m_secondsSinceJump = 0;
    ShowGesture(ANIMATION_OLLIE_JUMP);
    PostGameEvent(*this, CLASS_SKATER, SKATER_EVENT_OLLIE, charge);
}

// Works back from the height and distance that a jump should reach. The rise is sqrt(2 * height *
// gravity), the time in the air 2 * rise / gravity, and the forward speed distance over time. With
// height 100, gravity 1000 and distance 300, the rise is 447, the flight 0.89 s and the forward
// speed 335.
CVector3 CSkater::GetJumpVector(float charge, PowerUpKind power) const {
    const CPhysicsManager& t = m_physics->GetTunables();
    const auto makeJump = [&](float minHeight, float maxHeight, float distance, float superScale, float megaScale) {
        const float gravity = std::abs(t.m_fGravity);
        const float rise =
            std::sqrt(2 * std::max(SkillLerp(minHeight, maxHeight, m_skills[kSkillAir]), 0.0f) * gravity);
        // Scales the rise but not the forward speed, so the jump lasts longer and also goes
        // further. A scale of 1.5 gives 2.25 times the height.
        const float scale = power == POWER_SUPER_OLLIE ? superScale : power == POWER_MEGA_OLLIE ? megaScale : 1;
        return CVector3(rise > 0 ? distance * gravity / (2 * rise) : 0, rise * scale, 0);
    };
    const CVector3 small = makeJump(t.m_fSmallJumpHeightMin, t.m_fSmallJumpHeightMax, t.m_fSmallJumpDistance,
                                    t.m_fSuperOllieSmallJumpScale, t.m_fMegaOllieSmallJumpScale);
    const CVector3 large = makeJump(t.m_fLargeJumpHeightMin, t.m_fLargeJumpHeightMax, t.m_fLargeJumpDistance,
                                    t.m_fSuperOllieLargeJumpScale, t.m_fMegaOllieLargeJumpScale);
    return Lerp(small, large, charge);
}

void CSkater::AllowJumpAtOnce() {
    m_secondsSinceJump = kLongAgo;
}

void CSkater::Boost(float speed) {
    // The speed is renewed by each call, but a running push isn't given again: its 0.6 s run on
    // and the events aren't posted a second time.
    m_physics->SetBoostSpeed(speed);
    if (!m_powerUps.IsPushedByBoost()) m_powerUps.Give(POWER_SPEED_BOOST);
}

void CSkater::TouchDown() {
    // Taking the record empties it, so a second call for the same landing sees a flight of 0 s and
    // returns. UpdateBody can therefore call this in each step on the ground.
    const Flight flight = std::exchange(m_flight, {});
    if (flight.seconds < kShortestFlight || IsBalancing() || GetStateId() == kSkaterStateFallDown) return;
    // A half turn that lands with the board along its path passes, since its skew is near 0. A
    // turn of 90 degrees with a skew of 80 falls.
    const bool sideways = std::abs(flight.spin) > kSidewaysLanding && GetLandingSkew() > kSidewaysLanding;
    if (sideways || !GetState()->CanLand()) return Bail();
    m_dressing->OnLanding();
}

/// Radians, 0 to pi / 2, between the board and the way it travelled over the ground when it came down.
float CSkater::GetLandingSkew() const {
    const CVector3& velocity = m_physics->GetLandingVelocity();
    const CVector3 travel = velocity - ProjectedOnto(velocity, m_physics->GetSurfaceNormal());
    if (travel.Length() < kSlowestSidewaysFall) return 0;
    const float angle = travel.AngleTo(m_physics->GetForward());
    // Rolling backwards is as good as forwards: 170 degrees counts as 10.
    return std::min(angle, kPi - angle);
}

bool CSkater::IsPerfectLanding() const {
    // Reads the flight, so it has to be asked before TouchDown empties it. Below the speed limit
    // the skew is 0 and passes the angle test.
    return m_flight.halfTurnsScored > 0 && GetLandingSkew() < kPerfectLanding && GetState()->CanLand();
}

void CSkater::CloseCombo() {
    // The landing is judged before the combo pays out, since a fall loses it. Tricks worth 500
    // points together at a multiplier of 3 pay 1500.
    TouchDown();
    if (HasOpenCombo() && m_score.IsComboIntact()) {
        OnComboLanded(m_score.GetComboTricks(), m_score.GetComboPoints() * m_score.GetMultiplier());
    }
    m_score.CloseCombo();
}

void CSkater::Bail() {
    if (m_stateLocked) return;
    EnterState(kSkaterStateFallDown);
    PostGameEvent(*this, CLASS_SKATER, SKATER_EVENT_FALL_DOWN, m_physics->IsHardLanding() ? 1 : 0);
}

void CSkater::SwapStance() {
    m_animations->SwapStance();
}

void CSkater::ShowPose(AnimationId pose) {
    // An unknown id is said by the manager.
    if (GetAnimationId() != pose && !IsGesturing()) (void)m_animations->PlayAnimation(pose, kPlayLooping);
}

void CSkater::ShowGesture(AnimationId gesture) {
    m_gesture = m_animations->PlayAnimation(gesture) ? gesture : kNoAnimation;
}

bool CSkater::IsGesturing() const {
    const int32_t id = GetAnimationId();
    // The long falls hold off other poses until the ground, even after they have finished or when
    // ShowPose began them.
    const bool isLongFall = (id == ANIMATION_FALL_AIR_FORWARDS || id == ANIMATION_FALL_AIR_BACKWARDS) && IsAirborne();
    return isLongFall || (id != kNoAnimation && id == m_gesture && !m_animations->IsFinished());
}

void CSkater::PlayAnimation(int32_t animationId) {
    if (animationId == ANIMATION_STAND) {
        // An unknown id is said by the manager.
        (void)m_animations->PlayAnimation(ANIMATION_STAND, kPlayLooping);
    } else {
        ShowGesture(static_cast<AnimationId>(animationId));
    }
}

int32_t CSkater::GetAnimationId() const {
    return m_animations->GetCurrentAnimationId();
}

RiderInput CSkater::GetRiderInput() const {
    const OrmoPtr<CSkaterState> state = GetState();
    return state ? state->FilterInput(m_commands.ride) : RiderInput();
}

bool CSkater::IsBalancing() const {
    return IsGrindingOrLipping() || IsSkitching() || kManualTricks.Contains(GetStateId());
}

bool CSkater::IsAirborne() const {
    const int32_t bodyState = m_physics->GetStateId();
    return m_physics->IsInAir() &&
           (bodyState == kPhysicsSkate || bodyState == kPhysicsTrickAir || bodyState == kPhysicsSpineTransfer);
}

bool CSkater::IsAttached() const {
    return IsBalancing() || GetStateId() == kSkaterStateFallDown;
}

bool CSkater::HasPower(PowerUpKind kind) const {
    const CheatFlags& cheats = Env().GetCheats();
    const bool cheated = (kind == POWER_MEGA_OLLIE && cheats.megaOllie) ||
                         (kind == POWER_MOLASSES_TIME && cheats.molassesTime) ||
                         (kind == POWER_SPIN_CYCLE && cheats.spinCycle) ||
                         (kind == POWER_BALANCE_BOOSTER && Env().GetSwitches().noBalance);
    // Cheats work for players only, so computer skaters need the real power-up.
    return m_powerUps.GetKind() == kind || (cheated && IsPlayer());
}

bool CSkater::IsBoosted() const {
    if (GetStateId() == kSkaterStateFallDown) return false;
    return m_powerUps.IsPushedByBoost() || HasPower(POWER_SUPER_SPEED) || HasPower(POWER_ROCKETBOARD);
}

void CSkater::ResetGrindBalance() {
    m_balance.Reset();
    m_physics->GetWorld().grinds->SetCurrentEdge(nullptr);
}

void CSkater::SetGrindLine(CGrindEdge* edge) {
    // A search tells of an edge before its trick has a record; the state then calls again.
    TrickRecord* record = m_score.GetLastRecord();
    if (!edge || !record || !IsGrindingOrLipping()) return;
    // An edge is listed once for each trick, however often the search reports it.
    if (std::ranges::find(record->grindLines, edge->GetName()) == record->grindLines.end())
        record->grindLines.push_back(edge->GetName());
}

}  // namespace zb_skateboarding
