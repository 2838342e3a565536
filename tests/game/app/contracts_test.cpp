/*
 * Makes calls that break a precondition of the memory phases or of the command-line switches and
 * expects each to be caught with its message. The phase numbers lie just past both ends of the
 * table, 7 and -1, while the switch cases rest on no application having been made, which is
 * asserted first.
 */
#include <gmock/gmock.h>

#include <functional>

#include "game/app/command_line.h"
#include "game/app/diagnostics/memory_phases.h"
#include "game/base/game_env.h"
#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

TEST(AppContracts, APhaseOutOfTheTableOrASwitchAppliedTooEarlyIsCaught) {
    ASSERT_EQ(FindEnv(), nullptr) << "no application exists yet";
    CMemoryPhases phases;
    const struct {
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {[&] { phases.BeginMemoryPhase(kPhaseCount); }, "memory phase 7 of 7"},
        {[&] { phases.EndMemoryPhase(static_cast<MemoryPhase>(-1)); }, "memory phase -1 of 7"},
        {[&] { phases.WriteMemoryPhaseReport(kPhaseCount); }, "memory phase 7 of 7"},
        {[] { ApplySwitches("/UNLOCK", SwitchGroup::kAfterInitialize); }, "before the application"},
        {[] { ApplySwitches("/LEVEL=2", SwitchGroup::kBeforeInitialize); }, "before the application"},
    };
    for (const auto& [breach, text] : kBreaches) EXPECT_BROKEN_CONTRACT(breach(), text);
}

}  // namespace
}  // namespace zb_skateboarding
