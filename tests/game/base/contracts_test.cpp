/*
 * Breaks one stated precondition after another and checks that each is caught with a text that
 * names the mistake. The cases sit in a table of functions, and a single loop runs them against a
 * bare app and a small state machine.
 */
#include <gmock/gmock.h>

#include <functional>

#include "game/base/data/data_loader.h"
#include "game/base/framework/buffered_state_machine.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/base/options/sound_options.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/broken_contract.h"

namespace zb_skateboarding {
namespace {

/// Changes its own machine from inside its Update, which would destroy it while it runs.
struct CSelfChangingState : sbcore::CState {
    explicit CSelfChangingState(sbcore::CStateMachine* machine) : machine(*machine) {}
    uint32_t Update(float) override {
        machine.ChangeState(1);
        return kStay;
    }
    sbcore::CStateMachine& machine;
};

TEST(BaseContracts, ABrokenPreconditionIsCaughtWhereItIsStated) {
    const test::CBareApp app;
    sbcore::CStateMachine machine;
    machine.RegisterState<CSelfChangingState>(1, &machine);
    // Makes the state current, so that the Update in the table below reaches it.
    machine.ChangeState(1);

    // Each breach is kept as a function, so it happens only inside the check in the loop. The
    // range cases step just outside the limit: players are 0 and 1, so kMaxPlayers is reported as
    // 2 of 2, and a top volume of 10 makes the breach 11.
    const struct {
        const char* what;
        std::function<void()> breach;
        const char* text;
    } kBreaches[] = {
        {"a loader used before Init", [] { (void)CreateObject<CDataLoader>()->LoadVariablesFile("v.xml"); },
         "call Init"},
        {"a state that changes its machine", [&] { machine.Update(0); }, "from its Update"},
        {"a third player", [] { MenuOptions().SetSkater(kMaxPlayers, 0); }, "player 2 of 2"},
        {"a volume above the top", [] { SoundOptions().SetVolume(kSFX, CSoundOptions::kMaxVolume + 1); }, "volume 11"},
        {"an action past the table", [] { Env().GetInputMgr()->SetActionDelay(kActionCount, 1); }, "action"},
        {"an action below the table", [] { (void)Env().GetInputMgr()->IsActionDown(static_cast<ActionId>(-1)); },
         "action -1"},
    };
    for (const auto& [what, breach, text] : kBreaches) {
        SCOPED_TRACE(what);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

}  // namespace
}  // namespace zb_skateboarding
