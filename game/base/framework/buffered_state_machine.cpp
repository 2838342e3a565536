/*
 * Runs one state at a time, built by its factory in a shared buffer. Update turns the state's code
 * into a target through the transition table, and ChangeState swaps the states.
 */
#include "game/base/framework/buffered_state_machine.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/os/contract.h"

namespace sbcore {

CStateMachine::~CStateMachine() {
    // Ends the state without its Exit or the change callback.
    if (m_pCurrent) std::destroy_at(m_pCurrent);
}

void CStateMachine::AddTransition(uint32_t stateId, uint32_t eventCode, uint32_t targetId) {
    if (StateRecord* state = m_states.Find(stateId)) state->transitions[eventCode] = targetId;
}

int32_t CStateMachine::ChangeState(uint32_t id) {
    ORMO_CHECK_MSG(!m_bUpdating, "state %u changes the machine from its Update; it answers a code instead",
                   m_currentId);
    if (m_pCurrent) {
        m_pCurrent->Exit();
        std::destroy_at(std::exchange(m_pCurrent, nullptr));
    }
    const StateRecord* state = m_states.Find(id);
    const uint32_t oldId = std::exchange(m_currentId, state ? id : kNoState);
    if (state) {
        // Only now, with the old state destroyed, may the buffer move to grow.
        m_buffer.resize(m_uBufferSize);
        m_pCurrent = state->factory(m_buffer.data());
        m_pCurrent->Enter();
    }
    return m_onChanged ? m_onChanged(m_currentId, oldId) : 0;
}

void CStateMachine::Update(float seconds) {
    m_bUpdating = true;
    const uint32_t code = m_pCurrent ? m_pCurrent->Update(seconds) : CState::kStay;
    // Cleared before the transition below, whose ChangeState would otherwise fail its check.
    m_bUpdating = false;
    if (code == CState::kStay) return;
    const uint32_t* target = m_states[m_currentId].transitions.Find(code);
    // An unregistered target keeps the current state, where ChangeState alone would leave none.
    if (target && m_states.Find(*target)) ChangeState(*target);
}

void CStateMachine::AddState(uint32_t id, size_t size, Factory factory) {
    // Registering an id again also drops its transitions, so they must be added afterwards.
    m_states[id] = {std::move(factory), {}};
    m_uBufferSize = std::max(m_uBufferSize, size);
    // A buffer that holds a state grows at the next change.
    if (!m_pCurrent) m_buffer.resize(m_uBufferSize);
}

}  // namespace sbcore
