/// The balance of grinds, lip tricks, manuals and skitching: an upended pendulum that the player pushes against.
/// It lasts for the whole combo, and tips over faster the longer that has been balanced.
#pragma once

namespace zb_skateboarding {

class CBalance {
public:
    enum Axis { kSideways, kLengthways };

    struct Rules {
        float control = 0;   ///< Acceleration at a full push.
        float feedback = 0;  ///< Acceleration at a full lean.
        float maxSpeed = 0;
        float initialSpeed = 0;
        float easySeconds = 0;    ///< Over which the feedback grows to its full strength.
        float stickySeconds = 0;  ///< For which the needle may rest at an end.
    };

    /// Begins a trick with a nudge to `side` (1 or -1), keeping what earlier tricks of the combo have left.
    void Begin(Axis axis, float side, const Rules& rules);
    /// `push` is -1 to 1. False once the skater has tipped over.
    [[nodiscard]] bool Update(float seconds, float push, const Rules& rules);
    void Reset() { *this = {}; }

    /// From the combo's first balanced trick until Reset, also in the air between two of them.
    [[nodiscard]] bool IsEngaged() const { return m_engaged; }
    Axis GetAxis() const { return m_axis; }
    /// -1 to 1: from left to right, or from back to front.
    float GetLean() const { return m_lean; }

private:
    bool m_engaged = false;
    Axis m_axis = kSideways;
    float m_lean = 0;
    float m_speed = 0;
    float m_seconds = 0;
    float m_secondsAtEnd = 0;
};

}  // namespace zb_skateboarding
