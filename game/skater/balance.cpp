/*
 * Moves a needle by its speed at each update, with the lean feeding its own growth and the
 * player's push added to it.
 */
#include "game/skater/balance.h"

#include <algorithm>
#include <cmath>

#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr float kLeanKeptByANewTrick = 0.6f;
constexpr float kGentlestFeedback = 0.35f;
constexpr float kHarshestFeedback = 3;

}  // namespace

void CBalance::Begin(Axis axis, float side, const Rules& rules) {
    ORMO_CHECK_MSG(side == 1 || side == -1, "a nudge to side %g", static_cast<double>(side));
    m_engaged = true;
    m_axis = axis;
    m_lean *= kLeanKeptByANewTrick;
    m_speed = side * rules.initialSpeed;
    m_secondsAtEnd = 0;
}

bool CBalance::Update(float seconds, float push, const Rules& rules) {
    m_seconds += seconds;
    const float wear = rules.easySeconds > 0 ? m_seconds / rules.easySeconds : 1;
    // With easySeconds at 10, 2 seconds of balancing give 0.2, raised to 0.35, and 50 give 5, cut
    // to 3.
    const float feedback = rules.feedback * std::clamp(wear, kGentlestFeedback, kHarshestFeedback);
    m_speed =
        std::clamp(m_speed + (m_lean * feedback + push * rules.control) * seconds, -rules.maxSpeed, rules.maxSpeed);
    m_lean += m_speed * seconds;
    if (std::abs(m_lean) < 1) {
        m_secondsAtEnd = 0;
        return true;
    }
    m_lean = std::copysign(1.0f, m_lean);
    // Without this stop, a push would first have to undo the outward speed before it could bring
    // the needle back.
    m_speed = 0;
    m_secondsAtEnd += seconds;
    return m_secondsAtEnd <= rules.stickySeconds;
}

}  // namespace zb_skateboarding
