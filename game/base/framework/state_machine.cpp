/*
 * Carries out state changes on a machine's stacks. The machine finds a stack by id and passes the
 * change on. Push and Change meet in Start, which asks the old top, has the factory make the new
 * state, enters it and puts it on top. Pop uncovers the state below, or takes an emptied stack out
 * of its machine. Updates, notices and events go to the top states, each held by a reference
 * during its call, since it may remove itself.
 */
#include "game/base/framework/state_machine.h"

#include "engine/core/event/event.h"

namespace zb_skateboarding {

// An override that needs m_stack has to call this or set it itself, since nothing else here does.
bool IState::Enter(IStateMachine&, CStateStack& stack, int32_t, int32_t) {
    m_stack = &stack;
    return true;
}

bool IState::CanChange(int32_t, StateChange) {
    return true;
}

void IState::Notify(uint32_t, uint32_t) {}

int32_t IState::HandleEvent(const Event&) {
    return kEventPassed;
}

CStateStack::CStateStack(IStateMachine& owner, int32_t id) : m_owner(&owner), m_id(id) {}

void CStateStack::Push(int32_t stateId) {
    Start(stateId, StateChange::kPush);
}

void CStateStack::Change(int32_t stateId) {
    if (!m_entries.empty() && GetTopStateId() != stateId) Start(stateId, StateChange::kChange);
}

void CStateStack::Start(int32_t stateId, StateChange mode) {
    // The owner is held weakly, so it is locked here to stay alive through Enter.
    const OrmoPtr<IStateMachine> machine = m_owner.Lock();
    if (!machine || !machine->GetStateFactory()) return;
    // The top is asked before anything is made, so that a refusal leaves no state behind.
    OrmoPtr<IState> previous = GetTopState();
    if (previous && !previous->CanChange(stateId, mode)) return;
    // With 1 below 2, Change(3) reads 2 here and ends with 1 below 3, while Push(3) leaves 1, 2,
    // 3. An empty stack gives kNoState.
    const int32_t previousId = GetTopStateId();
    const OrmoPtr<IState> state = machine->GetStateFactory()->CreateState(stateId);
    if (!state) return;

    // `previous` keeps a replaced state until the new one has entered.
    if (mode == StateChange::kChange && !m_entries.empty()) m_entries.pop_back();
    // A state says its own failure to enter; it still takes the top, so that Pop unwinds what was pushed.
    (void)state->Enter(*machine, *this, previousId, stateId);
    m_entries.push_back({state, stateId});
    // After a change this may be the last reference; the old state then goes while the new one is
    // already on top.
    previous.Reset();
}

void CStateStack::Pop() {
    if (m_entries.empty()) return;
    // Moved out first, so that the state is already off the stack when it is destroyed.
    Entry popped = std::move(m_entries.back());
    m_entries.pop_back();
    if (const OrmoPtr<IState> uncovered = GetTopState()) {
        popped.state.Reset();
        // Told only: the state above is gone already, so there is nothing to refuse.
        (void)uncovered->CanChange(popped.id, StateChange::kUncovered);
    } else if (const OrmoPtr<IStateMachine> machine = m_owner.Lock()) {
        // Gone already is as good.
        (void)machine->RemoveStateStack(*this);
    }
}

void IStateMachine::Update(float seconds) {
    for (const auto stack : m_stacks) {
        if (const OrmoPtr<IState> state = stack->GetTopState()) state->Update(seconds);
    }
}

void IStateMachine::NotifyStates(uint32_t first, uint32_t second) {
    for (const auto stack : m_stacks) {
        if (const OrmoPtr<IState> state = stack->GetTopState()) state->Notify(first, second);
    }
}

int32_t IStateMachine::HandleEvent(const Event& event) {
    for (const auto stack : m_stacks) {
        const OrmoPtr<IState> state = stack->GetTopState();
        // The first consumer ends the walk, so stacks earlier in the list take precedence.
        if (state && state->HandleEvent(event) == kEventConsumed) return kEventConsumed;
    }
    return kEventPassed;
}

void IStateMachine::ChangeState(int32_t stateId, int32_t stackId) {
    if (const auto stack = FindStack(stackId)) stack->Change(stateId);
}

void IStateMachine::PushState(int32_t stateId, int32_t stackId) {
    if (const auto stack = FindStack(stackId)) stack->Push(stateId);
}

void IStateMachine::PopState(int32_t stackId) {
    if (const auto stack = FindStack(stackId)) stack->Pop();
}

OrmoPtr<CStateStack> IStateMachine::AddStateStack(int32_t stackId) {
    // The id isn't compared with those in use; FindStack answers the first match.
    OrmoPtr<CStateStack> stack = CreateObject<CStateStack>(*this, stackId);
    if (stack) m_stacks.Append(stack);
    return stack;
}

bool IStateMachine::RemoveStateStack(const CStateStack& stack) {
    return m_stacks.Remove(&stack);
}

int32_t IStateMachine::GetStateId(int32_t stackId) const {
    const auto stack = FindStack(stackId);
    return stack ? stack->GetTopStateId() : kNoState;
}

OrmoPtr<CStateStack> IStateMachine::FindStack(int32_t stackId) const {
    for (const auto& stack : m_stacks.Items()) {
        if (stack->GetId() == stackId) return stack;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
