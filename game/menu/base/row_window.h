/// A window of a few rows on a longer list, such as the five rows of a tab that may hold more entries. It scrolls a row
/// at a time and never leaves the list.
#pragma once

#include <algorithm>
#include <cstdint>

namespace menus {

class CRowWindow {
public:
    explicit constexpr CRowWindow(int32_t rows) : m_rows(rows) {}

    int32_t GetRowCount() const { return m_rows; }
    /// The entry that the first row shows.
    int32_t GetFirst() const { return m_first; }
    void Reset() { m_first = 0; }
    /// By 1 or -1 on a list of `count` entries. False, and nothing changes, where that would leave the list.
    bool Scroll(int32_t delta, int32_t count);
    /// By up to a window's worth of rows, forward for a positive `direction`. False where it was at that end already.
    bool ScrollPage(int32_t direction, int32_t count);
    /// Back onto a list that has become shorter, as near its end as the window was.
    void Fit(int32_t count);

private:
    /// Where the window shows the end of the list, or the list's beginning where that is shorter.
    int32_t GetLastFirst(int32_t count) const { return std::max(count - m_rows, 0); }

    int32_t m_rows;
    int32_t m_first = 0;
};

}  // namespace menus
