/*
 * Tests the stacked state machine with a class that is both the machine and the factory of its
 * states. Each state writes its entry, update, uncovering and destruction into the machine's log,
 * and a counter tells how many were made, so the tests can check order as well as refusals. Two
 * ids behave specially: one refuses to be changed or covered, the other changes the machine from
 * its own Update.
 */
#include "game/base/framework/state_machine.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace zb_skateboarding {
namespace {

using testing::ElementsAre;

constexpr int32_t kStubborn = 3;
constexpr int32_t kLeavesByItself = 4;

class CMachine : public IStateMachine, public IStateFactory {
public:
    struct CState : IState {
        CState(CMachine& machine, int32_t id) : machine(machine), id(id) {}
        ~CState() override { Note("gone"); }
        bool Enter(IStateMachine&, CStateStack&, int32_t previous, int32_t) override {
            // Shows the id on top during entry. After a change from 4 to 1 it reads 0, as the old
            // top has left the stack before its successor enters.
            Note("after " + std::to_string(previous) + " over " + std::to_string(machine.GetStateId()));
            return false;
        }
        bool CanChange(int32_t, StateChange mode) override {
            if (mode == StateChange::kUncovered) Note("uncovered");
            return id != kStubborn;
        }
        void Update(float) override {
            if (id == kLeavesByItself) machine.ChangeState(1);
            Note("updated");
        }
        void Note(const std::string& what) { machine.log.push_back(std::to_string(id) + ' ' + what); }

        CMachine& machine;
        int32_t id;
    };

    CMachine() {
        m_stateFactory = this;
        AddStateStack();
    }
    ~CMachine() override {
        // States write to the log when destroyed, so they must go while it still exists; the base
        // class is destroyed only after the log.
        m_stacks.Clear();
        m_stateFactory.Reset();
    }
    OrmoPtr<IState> CreateState(int32_t id) override {
        // An unknown id yields no state and is not counted in made, so a request for 99 leaves the
        // machine as it was.
        if (id > kLeavesByItself) return nullptr;
        ++made;
        return CreateObject<CState>(*this, id);
    }

    std::vector<std::string> log;
    int made = 0;
};

TEST(StateMachine, AStateOutlivesItsOwnUpdateAndItsSuccessorsEnter) {
    CMachine machine;
    machine.PushState(kLeavesByItself);
    machine.Update(0);
    // State 4 replaces itself in the middle of its Update, yet still logs afterwards, so the
    // machine must keep it alive until that call returns.
    EXPECT_THAT(machine.log, ElementsAre("4 after 0 over 0", "1 after 4 over 0", "4 updated", "4 gone"));
    EXPECT_EQ(machine.GetStateId(), 1);
}

TEST(StateMachine, RefusedAndImpossibleRequestsChangeNothing) {
    CMachine machine;
    machine.ChangeState(1);
    machine.PopState();
    EXPECT_EQ(machine.GetStateId(), kNoState);

    machine.PushState(1);
    machine.ChangeState(99);
    machine.PushState(kStubborn);
    machine.ChangeState(2);
    machine.PushState(2);
    EXPECT_EQ(machine.GetStateId(), kStubborn);

    // Popping does not heed the refusal: even the stubborn state goes, and the one beneath is told
    // that it is uncovered.
    machine.PopState();
    EXPECT_EQ(machine.log.back(), "1 uncovered");
    machine.PopState();
    // Nothing can be pushed any more, because popping the last state also removed the only stack,
    // added in the constructor.
    machine.PushState(1);
    EXPECT_EQ(machine.GetStateId(), kNoState) << "the emptied stack has left the machine";
}

TEST(StateMachine, TheTopIsAskedBeforeAnythingIsMade) {
    CMachine machine;
    machine.PushState(1);
    machine.ChangeState(1);
    EXPECT_EQ(machine.made, 1) << "a change to the top's own id";

    machine.PushState(kStubborn);
    const std::vector<std::string> before = machine.log;
    machine.ChangeState(2);
    machine.PushState(2);
    EXPECT_EQ(machine.made, 2) << "a refused change and a refused push";
    EXPECT_EQ(machine.log, before);

    machine.PopState();
    machine.ChangeState(2);
    EXPECT_EQ(machine.made, 3);
    // The successor enters before the old state is destroyed.
    EXPECT_THAT(std::vector(machine.log.end() - 2, machine.log.end()), ElementsAre("2 after 1 over 0", "1 gone"));
}

}  // namespace
}  // namespace zb_skateboarding
