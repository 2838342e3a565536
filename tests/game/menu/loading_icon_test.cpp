#include "game/menu/screens/loading_icon.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace menus {
namespace {

TEST(LoadingIcon, StepsAtMostEveryEightyMillisecondsAndTurnsAtItsEnds) {
    constexpr std::optional<int32_t> kNone;
    // A step past an end stays on it, and turns.
    const std::pair<double, std::optional<int32_t>> kCalls[] = {
        {0.0, kNone},  // the first call starts the wait
        {0.08, kNone}, {0.09, 1}, {0.1, kNone},  {0.2, 2},      {0.3, 3}, {0.4, 3},      {0.5, 2}, {0.6, 1},
        {0.7, 0},      {0.8, 0},  {0.85, kNone}, {0.86, kNone}, {0.9, 1}, {0.01, kNone},  // a new application's clock
        {0.05, kNone}, {0.1, 2},  {0.2, 3},
    };
    CLoadingIcon icon;
    for (const auto& [now, frame] : kCalls) {
        SCOPED_TRACE(now);
        EXPECT_EQ(icon.Step(now), frame);
    }
}

}  // namespace
}  // namespace menus
