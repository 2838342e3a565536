/// The game's event classes and their types. The named ones are listed as macros so that the event log can print them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/event/event.h"
#include "game/base/fwd.h"

// clang-format off
#define ZB_SKATER_EVENTS(X) \
    X(SKATER_EVENT_OLLIE, 1) \
    X(SKATER_EVENT_FALL_DOWN, 2) \
    X(SKATER_EVENT_LEAN_A_BIT, 3) \
    X(SKATER_EVENT_LEAN_TOO_FAR, 4) \
    X(SKATER_EVENT_START_TRICK_COMBO, 5) \
    X(SKATER_EVENT_LAND_TRICK_COMBO, 6) \
    X(SKATER_EVENT_START_TRICK, 7) \
    X(SKATER_EVENT_LAND_TRICK, 8) \
    X(SKATER_EVENT_START_GRIND, 9) \
    X(SKATER_EVENT_START_MANUAL, 10) \
    X(SKATER_EVENT_JUICE_CHANGE, 11) \
    X(SKATER_EVENT_OLLIE_CHANGE, 12) \
    X(SKATER_EVENT_POWERUP_COUNT_CHANGE, 13) \
    X(SKATER_EVENT_GET_POWERUP, 14) \
    X(SKATER_EVENT_USE_POWERUP, 15) \
    X(SKATER_EVENT_FALL_OFF_WORLD, 16) \
    X(SKATER_EVENT_FALL_IN_WATER, 17) \
    X(SKATER_EVENT_COLLIDE, 18) \
    X(SKATER_EVENT_IDLE, 19) \
    X(SKATER_EVENT_ACCEPTED, 20) \
    X(SKATER_EVENT_DECLINED, 21) \
    X(SKATER_EVENT_SUCCEEDED, 22) \
    X(SKATER_EVENT_PUMP, 23) \
    X(SKATER_EVENT_UNLOCK_ITEM, 24) \
    X(SKATER_EVENT_COLLECT_TOKEN, 25)
// clang-format on

// clang-format off
#define ZB_HUD_EVENTS(X) \
    X(HUD_EVENT_TIMER_END, 1) \
    X(HUD_EVENT_ITEM_COUNTER_COLLECTED_ALL, 2) \
    X(HUD_EVENT_SPINNER_DONE, 3)
// clang-format on

// clang-format off
#define ZB_CHALLENGE_EVENTS(X) \
    X(CHALLENGE_EVENT_LEAVE_NPC, 1) \
    X(CHALLENGE_EVENT_ISSUE, 2) \
    X(CHALLENGE_EVENT_ACCEPT, 3) \
    X(CHALLENGE_EVENT_DECLINE, 4) \
    X(CHALLENGE_EVENT_DECLINE_INFOSPOT, 5) \
    X(CHALLENGE_EVENT_CONTINUE, 6) \
    X(CHALLENGE_EVENT_START_TIMER, 7) \
    X(CHALLENGE_EVENT_STOP_TIMER, 8) \
    X(CHALLENGE_EVENT_PAUSE_TIMER, 9) \
    X(CHALLENGE_EVENT_RESUME_TIMER, 10) \
    X(CHALLENGE_EVENT_SUCCESS, 11) \
    X(CHALLENGE_EVENT_GET_STAMP, 12) \
    X(CHALLENGE_EVENT_FAILURE, 13) \
    X(CHALLENGE_EVENT_COUNTDOWN, 14) \
    X(CHALLENGE_EVENT_PICKUP_ITEM, 15) \
    X(CHALLENGE_EVENT_WRONG_PICKUP, 16) \
    X(CHALLENGE_EVENT_ONE_ITEM_LEFT, 17) \
    X(CHALLENGE_EVENT_RESTART, 18) \
    X(CHALLENGE_EVENT_LIGHT_CHANGE, 19) \
    X(CHALLENGE_EVENT_TALKIE, 20) \
    X(CHALLENGE_EVENT_CUTBACK, 21)
// clang-format on

// clang-format off
#define ZB_POWER_UPS(X) \
    X(POWER_NONE, -1) \
    X(POWER_MEGA_OLLIE, 0) \
    X(POWER_SUPER_SPEED, 1) \
    X(POWER_MOLASSES_TIME, 2) \
    X(POWER_BALANCE_BOOSTER, 3) \
    X(POWER_SPIN_CYCLE, 4) \
    X(POWER_SUPER_OLLIE, 5) \
    X(POWER_SPEED_BOOST, 6) \
    X(POWER_110_JUICE, 7) \
    X(POWER_ROCKETBOARD, 8)
// clang-format on

namespace zb_skateboarding {

enum GameEventClass : uint32_t {
    CLASS_SKATER = 10000,
    CLASS_HUD,
    CLASS_CHALLENGE,
    CLASS_LEVEL,
    CLASS_GRIND,
    kClassNamedGameEvent,
};

#define ZB_ENUMERATOR(name, id) name = id,
enum SkaterEventType : uint32_t { ZB_SKATER_EVENTS(ZB_ENUMERATOR) };
/// What the HUD reports.
enum HudEventType : uint32_t { ZB_HUD_EVENTS(ZB_ENUMERATOR) };
enum ChallengeEventType : uint32_t { ZB_CHALLENGE_EVENTS(ZB_ENUMERATOR) };
enum PowerUpKind : int32_t { ZB_POWER_UPS(ZB_ENUMERATOR) };
#undef ZB_ENUMERATOR

/// What the HUD is told, as further types of CLASS_HUD. A value of 0 hides what any other value shows.
enum HudCommand : uint32_t {
    kHudPerfectLanding = 4,
    kHudArrow = 5,           ///< Payload: the target's position.
    kHudItemCounter = 6,     ///< Payload: collected, total.
    kHudPlayer1Counter = 7,  ///< Likewise.
    kHudPlayer2Counter = 8,  ///< Likewise.
    kHudScoreTarget = 9,     ///< Payload: target, baseline.
    kHudEndConversation = 15,
    kHudClearTrickList = 16,
    kHudShow = 17,
    kHudIntroTexts = 18,
    kHudAddRequiredTrick = 24,   ///< Payload: trick, spin.
    kHudMarkRequiredTrick = 25,  ///< Likewise.
    kHudAddInputHint = 26,       ///< Value: the action.
    kHudAddTrickHint = 27,       ///< Value: the trick.
    kHudStamp = 31,              ///< Payload: show, success.
};

/// Further types of CLASS_CHALLENGE: a player of the two-player game has collected an item.
enum PickupEventType : uint32_t { kChallengePlayer1Pickup = 22, kChallengePlayer2Pickup };
enum LevelEventType : uint32_t { LEVEL_EVENT_WELCOME = 1 };
enum GrindEventType : uint32_t { GRIND_EVENT_PROGRESS = 1, GRIND_EVENT_WRAP };

/// A value that travels as a game event's first object: a std::string, a WordPair or a CVector3.
template <class T>
class CPayload : public virtual IObject {
public:
    explicit CPayload(T value) : m_value(std::move(value)) {}
    const T& Get() const { return m_value; }

private:
    T m_value;
};

using WordPair = std::pair<uint32_t, uint32_t>;

template <class T>
OrmoPtr<IObject> MakePayload(T value) {
    return CreateObject<CPayload<T>>(std::move(value));
}

/// Null when the event carries no T.
template <class T>
const T* GetPayload(const Event& event) {
    const auto* payload = dynamic_cast<const CPayload<T>*>(event.object1.Get());
    return payload ? &payload->Get() : nullptr;
}

/// Queues an event with `sender`'s identity as its device.
void PostGameEvent(const IObject& sender, uint32_t eventClass, uint32_t type, float value = 1,
                   IObject* payload = nullptr);

/// The same for an event of a skater's body, which one of its states posts as itself: `skater`, the identity of the
/// skater whose event it is, travels in its word1.
void PostSkaterEvent(const IObject& sender, uint32_t skater, uint32_t eventClass, uint32_t type, float value = 1);

/// Whether the event is that skater's: he posted it, or his body did for him. An event that names no skater is
/// nobody's.
[[nodiscard]] bool IsEventOf(const Event& event, const IObject& skater);

}  // namespace zb_skateboarding
