/*
 * Runs a stack of states whose back element is the current one. A change or push first asks the
 * current state, then gets the new one from the factory, and only then calls Exit or Pause, so a
 * refusal or a null from the factory leaves the stack untouched. Local counted pointers keep a
 * state alive while its own callbacks alter the stack.
 */
#include "engine/core/system/simple_state_machine.h"

namespace ormo {

bool CSimpleStateMachine::Init(IObject* context, ISimpleStateFactory* factory) {
    m_pContext = context;
    m_pFactory = factory;
    return true;
}

void CSimpleStateMachine::ChangeState(uint32_t id) {
    const auto current = GetCurrent();
    // With an empty stack there is no state to replace, so a change does nothing; PushState skips
    // this question when nobody is there to answer it.
    if (!current || !current->CanChange(id, kSimpleStateChange)) return;
    const auto next = CreateState(id);
    if (!next) return;
    Leave(current);
    m_stack.push_back(next);
    next->Enter();
}

void CSimpleStateMachine::PushState(uint32_t id) {
    const auto current = GetCurrent();
    if (current && !current->CanChange(id, kSimpleStatePush)) return;
    const auto next = CreateState(id);
    if (!next) return;
    if (current) current->Pause();
    m_stack.push_back(next);
    next->Enter();
}

void CSimpleStateMachine::PopState() {
    if (m_stack.size() < 2) return;
    const auto current = GetCurrent();
    // With ids 1 and 2 stacked, state 2 is asked whether 1 may take over.
    if (!current->CanChange(m_stack[m_stack.size() - 2]->GetId(), kSimpleStatePop)) return;
    Leave(current);
    if (const auto uncovered = GetCurrent()) uncovered->Resume();
}

uint32_t CSimpleStateMachine::GetCurrentStateId() const {
    return m_stack.empty() ? kNoState : m_stack.back()->GetId();
}

void CSimpleStateMachine::RestartState() {
    // Goes through neither CanChange nor the factory.
    if (const auto current = GetCurrent()) {
        current->Exit();
        current->Enter();
    }
}

void CSimpleStateMachine::Update(float seconds) {
    if (const auto current = GetCurrent()) current->Update(seconds);
}

OrmoPtr<ISimpleState> CSimpleStateMachine::GetCurrent() const {
    return m_stack.empty() ? nullptr : m_stack.back();
}

OrmoPtr<ISimpleState> CSimpleStateMachine::CreateState(uint32_t id) {
    return m_pFactory ? m_pFactory->CreateState(id, m_pContext) : nullptr;
}

void CSimpleStateMachine::Leave(const OrmoPtr<ISimpleState>& state) {
    state->Exit();
    // By identity, not by position: Exit may itself have changed the stack.
    std::erase(m_stack, state.Get());
}

}  // namespace ormo
