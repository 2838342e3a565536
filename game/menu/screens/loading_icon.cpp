/*
 * Moves a frame number to and fro by the time it is given, returning nothing when no redraw is
 * due.
 */
#include "game/menu/screens/loading_icon.h"

#include <algorithm>

namespace menus {
namespace {

constexpr double kStepSeconds = 0.08;
constexpr int32_t kLastFrame = 3;

}  // namespace

CLoadingIcon& CLoadingIcon::GetShared() {
    static CLoadingIcon icon;
    return icon;
}

std::optional<int32_t> CLoadingIcon::Step(double now) {
    if (!m_lastStepTime || now < *m_lastStepTime) m_lastStepTime = now;
    if (now - *m_lastStepTime <= kStepSeconds) return std::nullopt;
    m_lastStepTime = now;
    const int32_t next = m_frame + m_direction;
    m_frame = std::clamp(next, 0, kLastFrame);
    // Going up from 3, next is 4 but the clamp gives 3, so the direction turns.
    if (m_frame != next) m_direction = -m_direction;
    return m_frame;
}

}  // namespace menus
