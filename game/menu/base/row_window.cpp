/*
 * Slides the window by changing m_first alone; the caller passes the list's length each time, as
 * none is kept here.
 */
#include "game/menu/base/row_window.h"

#include <algorithm>
#include <utility>

#include "platform/os/contract.h"

namespace menus {

bool CRowWindow::Scroll(int32_t delta, int32_t count) {
    ORMO_CHECK_MSG(delta == 1 || delta == -1, "a scroll by %d rows", delta);
    const int32_t first = m_first + delta;
    if (first < 0 || first + m_rows > count) return false;
    m_first = first;
    return true;
}

bool CRowWindow::ScrollPage(int32_t direction, int32_t count) {
    const int32_t last = GetLastFirst(count);
    // With 5 rows on 12 entries the last first is 7: paging on from 5 gives 10, clamped to 7, and
    // paging again returns false.
    const int32_t first = std::clamp(m_first + (direction > 0 ? m_rows : -m_rows), 0, last);
    return std::exchange(m_first, first) != first;
}

void CRowWindow::Fit(int32_t count) {
    m_first = std::clamp(m_first, 0, GetLastFirst(count));
}

}  // namespace menus
