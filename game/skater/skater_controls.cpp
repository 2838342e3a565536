/*
 * Turns a player's input into the commands that the skater's states read. The constructor binds
 * actions to handlers, which mostly leave timed requests, while Update deals with what is held:
 * the crouch's charge, the steering, the spin and the renewed searches. The two share the crouch
 * timer, the stick's last push and the time since a sequence. PickTrick chooses a trick by how
 * many inputs the player has completed, so the sequence noted in the input manager has to last
 * until the trick's own key arrives.
 */
#include "game/skater/skater_controls.h"

#include <algorithm>
#include <cmath>

#include "game/audio/music_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_menus.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/physics/grind/grind_manager.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {
namespace {

// How long each kind of request stays open, in seconds.
constexpr float kJumpWindow = 0.12f;
constexpr float kTrickWindow = 0.3f;
constexpr float kManualWindow = 0.5f;
constexpr float kEdgeWindow = 0.2f;
constexpr float kSequenceWindow = 0.35f;
/// A little early up the face still counts, so that the key can be pressed before the coping.
constexpr float kSpineWindow = 0.4f;

constexpr float kSecondsToFullCharge = 0.35f;
constexpr float kStickDeadZone = 0.25f;

// Both keys together cancel to 0.
float Difference(bool positive, bool negative) {
    return static_cast<float>(positive) - static_cast<float>(negative);
}

}  // namespace

CSkaterControls::CSkaterControls(CPlayerSkater& skater, SkaterCommands& commands, CInputMgr& input)
    : m_skater(skater), m_commands(commands), m_input(&input), m_map(CreateObject<CActionMap>("CSkaterState")) {
    Bind({ACTION_SKATER_STATE_CROUCH_JUMP}, &CSkaterControls::OnCrouch, &CSkaterControls::OnJump);
    Bind({ACTION_SKATER_STATE_KICK_FLIP, ACTION_SKATER_STATE_GRAB, ACTION_SKATER_STATE_DOUBLE_GRAB},
         &CSkaterControls::OnAirTrick);
    Bind({ACTION_SKATER_STATE_MANUAL_REAR, ACTION_SKATER_STATE_MANUAL_NOSE, ACTION_SKATER_STATE_CASPER_SLIDE,
          ACTION_SKATER_STATE_UNIQUE_FLATLAND},
         &CSkaterControls::OnManual);
    Bind({ACTION_SKATER_STATE_GRIND}, &CSkaterControls::OnGrind);
    Bind({ACTION_SKATER_STATE_SPINE_TRANSFER, ACTION_SKATER_STATE_GAMEPAD_SPINE_TRANSFER},
         &CSkaterControls::OnSpineTransfer);
    Bind({ACTION_SKATER_STATE_DOUBLE_LEFT, ACTION_SKATER_STATE_DOUBLE_RIGHT, ACTION_SKATER_STATE_DOUBLE_FORWARD,
          ACTION_SKATER_STATE_DOUBLE_BACK, ACTION_SKATER_STATE_UNIQUE_FLIP_BEGIN, ACTION_SKATER_STATE_UNIQUE_GRAB_BEGIN,
          ACTION_SKATER_STATE_UNIQUE_DOUBLEGRAB_BEGIN, ACTION_SKATER_STATE_UNIQUE_GRIND_BEGIN},
         &CSkaterControls::OnSequence);
    Bind({ACTION_SKATER_STATE_LEFT, ACTION_SKATER_STATE_RIGHT, ACTION_SKATER_STATE_FORWARD, ACTION_SKATER_STATE_BACK},
         &CSkaterControls::OnDirection);
    Bind({ACTION_SKATER_STATE_FOOT_CHANGE, ACTION_SKATER_STATE_POWERSLIDE, ACTION_SPECIAL_RESPAWN,
          ACTION_MUSIC_NEXT_TRACK},
         &CSkaterControls::OnCommand);
    Bind({ACTION_SKATER_STATE_MOUSE_WHEEL}, &CSkaterControls::OnWheel);
    BindAnalog({ACTION_SKATER_STATE_ANALOG_LEFT, ACTION_SKATER_STATE_ANALOG_RIGHT}, &CSkaterControls::OnStick);
    BindAnalog({ACTION_SKATER_STATE_MOUSE_X, ACTION_SKATER_STATE_MOUSE_Y}, &CSkaterControls::OnMouse);
    for (const SteeringDirection direction : {kSteerLeft, kSteerRight, kSteerForward, kSteerBack})
        m_map->AllowDirection(direction);

    m_input->AddActionMap(m_map);
    // The mouse has to be moved on purpose before it steers.
    m_input->SetMouseActive(false);
}

CSkaterControls::~CSkaterControls() {
    // The map's handlers point to this object, so it must leave the input manager before the
    // object goes.
    m_input->RemoveActionMap(m_map);
}

void CSkaterControls::Bind(std::initializer_list<ActionId> actions, Handler press, Handler release) {
    for (const ActionId action : actions) {
        m_map->Bind(*m_input, action, MakeActionFunctor(this, press),
                    release ? MakeActionFunctor(this, release) : nullptr);
    }
}

void CSkaterControls::BindAnalog(std::initializer_list<ActionId> actions, Handler handler) {
    for (const ActionId action : actions)
        m_map->Bind(*m_input, action, nullptr).SetData(MakeActionFunctor(this, handler));
}

void CSkaterControls::Update(float seconds) {
    // Under another layer the keys still read as down, but they are not meant for the skater.
    const bool isActive = m_input->IsActionMapActive(m_map);
    const auto holds = [&](ActionId action) { return isActive && m_input->IsActionDown(action); };

    // Also drops the charge when another layer takes over, so that letting go of the key there
    // makes no jump.
    if (!holds(ACTION_SKATER_STATE_CROUCH_JUMP)) m_crouchSeconds.reset();
    if (m_crouchSeconds) *m_crouchSeconds += seconds;
    m_commands.ride.crouch = m_crouchSeconds.has_value();
    m_commands.holdsGrab = holds(ACTION_SKATER_STATE_GRAB);
    m_commands.holdsSkitch = holds(ACTION_SKATER_STATE_SKITCH);

    ReadSteering(isActive);
    const float spinKeys =
        Difference(holds(ACTION_SKATER_STATE_SPIN_LEFT_AIR), holds(ACTION_SKATER_STATE_SPIN_RIGHT_AIR));
    // The spin keys win over the steering. If both are held they cancel to 0, and the steering
    // decides again.
    m_commands.spin = spinKeys != 0 ? spinKeys : m_commands.ride.steering;

    if (holds(ACTION_SKATER_STATE_SPINE_TRANSFER) || holds(ACTION_SKATER_STATE_GAMEPAD_SPINE_TRANSFER))
        m_commands.spineTransfer.Make(true, kSpineWindow);

    // A sequence that leads up to a grind counts for as long as the grind key then looks for an edge.
    if (holds(ACTION_SKATER_STATE_GRIND) && !m_skater.IsGrindingOrLipping()) {
        // The sequence timer stands still in this branch and runs on from its old value
        // afterwards; past 0.35 s the sequence is forgotten.
        m_commands.edgeSearch.Make(PickEdgeTricks(), kEdgeWindow);
    } else if ((m_sequenceSeconds += seconds) > kSequenceWindow) {
        m_input->SetComboActionId(kNoAction);
    }
}

void CSkaterControls::ReadSteering(bool isActive) {
    RiderInput& ride = m_commands.ride;
    ride.left = m_input->IsLeftHeld();
    ride.right = m_input->IsRightHeld();
    ride.forward = m_input->IsForwardHeld();
    ride.back = m_input->IsBackHeld();
    // The stick is known only from its events, so a push from before the layer changed would go on
    // steering.
    if (!isActive) m_stick = 0;
    // Keys win over the stick, even when left and right cancel to 0.
    ride.steering = ride.left || ride.right ? Difference(ride.left, ride.right) : m_stick;
    m_commands.mouseSteers = m_input->IsMouseActive();
}

float CSkaterControls::GetJumpCharge() const {
    // A crouch of 0.14 s gives 0.4, and from 0.35 s on it stays at 1. With no crouch it is 0.
    return std::min(m_crouchSeconds.value_or(0) / kSecondsToFullCharge, 1.0f);
}

int32_t CSkaterControls::OnCrouch(ActionId, const ActionArgs&) {
    m_crouchSeconds = 0;
    return kEventPassed;
}

int32_t CSkaterControls::OnJump(ActionId, const ActionArgs&) {
    // A press that went to a dialog must not end in a jump.
    if (m_crouchSeconds) m_commands.jump.Make(GetJumpCharge(), kJumpWindow);
    m_crouchSeconds.reset();
    return kEventPassed;
}

int32_t CSkaterControls::OnAirTrick(ActionId action, const ActionArgs&) {
    // A double grab arrives just before the plain grab of its second press.
    const std::optional<TrickId>& waiting = m_commands.airTrick.Peek();
    // The plain grab would otherwise replace the waiting double grab, since a request holds one
    // value.
    if (action == ACTION_SKATER_STATE_GRAB && waiting && FindTrick(*waiting)->action == ACTION_SKATER_STATE_DOUBLE_GRAB)
        return kEventPassed;

    const TrickId trick = PickTrick({kFlip, kGrab, kDoubleGrab}, action);
    if (trick == kNoTrick) return kEventPassed;
    m_commands.airTrick.Make(trick, kTrickWindow);
    // Up, down also asks for a manual; here it was the start of a trick.
    if (IsUniqueTrick(trick)) m_commands.manual.Take();
    m_input->SetComboActionId(kNoAction);
    return kEventPassed;
}

int32_t CSkaterControls::OnManual(ActionId action, const ActionArgs&) {
    // The tricks on the flip and grab keys belong to the ground: in the air those keys flip and grab.
    const bool needsGround =
        action == ACTION_SKATER_STATE_CASPER_SLIDE || action == ACTION_SKATER_STATE_UNIQUE_FLATLAND;
    const TrickId trick = needsGround && m_skater.IsAirborne() ? kNoTrick : PickTrick({kManual}, action);
    if (trick != kNoTrick) m_commands.manual.Make(trick, kManualWindow);
    return kEventPassed;
}

int32_t CSkaterControls::OnGrind(ActionId, const ActionArgs&) {
    Env().Get<CGrindManager>().ClearLastFound();
    m_commands.edgeSearch.Make(PickEdgeTricks(), kEdgeWindow);
    // Made by a press alone, while Update renews the search; so a held key doesn't go on changing
    // the trick on an edge.
    m_commands.edgeChange.Make(PickEdgeTricks(), kEdgeWindow);
    return kEventPassed;
}

int32_t CSkaterControls::OnSpineTransfer(ActionId, const ActionArgs&) {
    m_commands.spineTransfer.Make(true, kSpineWindow);
    return kEventPassed;
}

int32_t CSkaterControls::OnSequence(ActionId action, const ActionArgs&) {
    m_input->SetComboActionId(action);
    // Each new sequence gets the full window before Update forgets it.
    m_sequenceSeconds = 0;
    return kEventPassed;
}

int32_t CSkaterControls::OnDirection(ActionId, const ActionArgs&) {
    m_input->SetMouseActive(false);
    return kEventPassed;
}

int32_t CSkaterControls::OnStick(ActionId, const ActionArgs& args) {
    // Rescales what lies past the dead zone, so that steering starts from 0 at 0.25 and reaches 1
    // at kAxisPressed, without a jump at the edge.
    const float push = std::max(std::abs(args.event.value) - kStickDeadZone, 0.0f) / (kAxisPressed - kStickDeadZone);
    // The sign turns round: a positive value gives negative steering, which is to the right.
    m_stick = -std::copysign(std::min(push, 1.0f), args.event.value);
    return kEventPassed;
}

int32_t CSkaterControls::OnMouse(ActionId, const ActionArgs& args) {
    m_input->OnMouseMove(args);
    return kEventPassed;
}

int32_t CSkaterControls::OnCommand(ActionId action, const ActionArgs&) {
    switch (action) {
        case ACTION_SKATER_STATE_FOOT_CHANGE: m_commands.switchStance.Make(true, kJumpWindow); break;
        case ACTION_SKATER_STATE_POWERSLIDE: m_commands.powerSlide.Make(true, kJumpWindow); break;
        case ACTION_SPECIAL_RESPAWN: m_skater.OnResetAction(); break;
        // The music key, the one action of this handler without a case. Another action bound to it
        // needs its own case, or it would change the track.
        default: Env().Get<CMusicManager>().PlayNextTrack(); break;
    }
    return kEventPassed;
}

int32_t CSkaterControls::OnWheel(ActionId, const ActionArgs&) {
    if (IGameMenus* menus = Env().GetMenuManager()) menus->PauseGame(/*openMenu=*/true);
    return kEventPassed;
}

// Goes through the whole trick table and keeps the trick with the most inputs completed, so a
// longer sequence beats the plain key. Equal counts keep the earlier entry, which makes the
// table's order matter. Without a match the result is kNoTrick.
TrickId CSkaterControls::PickTrick(std::initializer_list<TrickFamily> families, ActionId pressed) const {
    TrickId best = kNoTrick;
    int32_t mostInputs = 0;
    for (const TrickInfo& trick : GetTricks()) {
        if (std::ranges::find(families, trick.family) == families.end() || !CanPerform(trick)) continue;
        if (trick.modifier != kNoAction && !m_input->IsActionDown(trick.modifier)) continue;
        const int32_t inputs = m_input->CountCompletingInputs(trick.action, pressed);
        // A held modifier counts as one more input: one input with it makes 2 and beats a plain
        // trick with 1. It can't stand alone, since inputs must be above 0.
        const int32_t total = inputs + (trick.modifier != kNoAction);
        if (inputs > 0 && total > mostInputs) {
            best = trick.id;
            mostInputs = total;
        }
    }
    return best;
}

EdgeTricks CSkaterControls::PickEdgeTricks() const {
    // Either half can be kNoTrick on its own, and the request is still made.
    return {PickTrick({kGrind}, ACTION_SKATER_STATE_GRIND), PickTrick({kLip}, ACTION_SKATER_STATE_GRIND)};
}

bool CSkaterControls::CanPerform(const TrickInfo& trick) const {
    // Ordinary tricks are open to everyone. A unique one needs a juiced score and has to be the
    // one that the trick manager holds for this character and action.
    if (!IsUniqueTrick(trick.id)) return true;
    return m_skater.GetScore().IsJuiced() &&
           MenuOptions().GetTrickManager().GetUniqueTrick(m_skater.GetCharacter(), trick.action) == trick.id;
}

}  // namespace zb_skateboarding
