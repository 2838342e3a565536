/// The loading screens' icon, whose frames run 0, 1, 2, 3, 3, 2, 1, 0, 0, 1, ...: a step past an end stays on it and
/// turns. It steps at most every 0.08 s. The loading screens share one, so that each goes on where the last left off.
#pragma once

#include <cstdint>
#include <optional>

namespace menus {

class CLoadingIcon {
public:
    /// The one that every loading screen of the run steps.
    static CLoadingIcon& GetShared();

    /// The frame to show, when the icon steps at `now` (seconds of the application's clock). The first call only
    /// starts the wait for the first step; so does a clock that went back, which can only be a new application's.
    std::optional<int32_t> Step(double now);

private:
    int32_t m_frame = 0;
    int32_t m_direction = 1;
    std::optional<double> m_lastStepTime;
};

}  // namespace menus
