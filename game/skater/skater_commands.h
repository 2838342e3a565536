/// What a skater is asked to do, by a player or by the computer. The skater's states read it and take the requests.
#pragma once

#include <optional>
#include <utility>

#include "game/base/data/trick_ids.h"
#include "game/physics/rider.h"

namespace zb_skateboarding {

/// A wish that stays open for a moment, so that a key pressed slightly early still counts.
template <class T>
class CRequest {
public:
    void Make(T value, float secondsOpen) {
        m_value = value;
        m_secondsLeft = secondsOpen;
    }
    const std::optional<T>& Peek() const { return m_value; }
    std::optional<T> Take() { return std::exchange(m_value, std::nullopt); }
    void Age(float seconds) {
        if ((m_secondsLeft -= seconds) < 0) m_value.reset();
    }

private:
    std::optional<T> m_value;
    float m_secondsLeft = 0;
};

/// What the grind key means on a rail, and on the lip of a ramp.
struct EdgeTricks {
    TrickId grind = kNoTrick;
    TrickId lip = kNoTrick;
};

struct SkaterCommands {
    RiderInput ride;  ///< Its steering is positive to the left.
    float spin = 0;   ///< -1 to 1, likewise.
    bool mouseSteers = false;
    bool holdsGrab = false;  ///< Draws a grab out.
    bool holdsSkitch = false;

    CRequest<float> jump;  ///< How far it is charged, 0 to 1.
    CRequest<TrickId> airTrick;
    CRequest<TrickId> manual;
    CRequest<EdgeTricks> edgeSearch;  ///< Renewed for as long as the grind key is held.
    CRequest<EdgeTricks> edgeChange;  ///< A fresh press of it, which changes the trick on an edge.
    CRequest<bool> switchStance;
    CRequest<bool> powerSlide;
    CRequest<bool> spineTransfer;  ///< Renewed for as long as its key is held.

    void Age(float seconds) {
        [seconds](auto&... requests) { (requests.Age(seconds), ...); }(jump, airTrick, manual, edgeSearch, edgeChange,
                                                                       switchStance, powerSlide, spineTransfer);
    }
};

}  // namespace zb_skateboarding
