/// The state machines of the application, the cameras, the skaters and their bodies: numbered stacks of states that a
/// factory makes by id. Only a stack's top state runs. A state may change its own machine from inside any call.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/container/safe_list.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

class CStateStack;
class IStateMachine;

/// Every machine of the game has this one stack.
constexpr int32_t kMainStack = 0;
constexpr int32_t kNoState = 0;

enum class StateChange {
    kChange,     ///< The other state is about to replace this one.
    kPush,       ///< The other state is about to cover this one.
    kUncovered,  ///< The other state was popped off this one; the answer is ignored.
};

class IState : public virtual IObject {
public:
    /// Runs before the state is on its stack, and before the state it replaces is destroyed. A false answer changes
    /// nothing: the state becomes the top all the same.
    [[nodiscard]] virtual bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id);
    [[nodiscard]] virtual bool CanChange(int32_t otherId, StateChange mode);
    virtual void Update(float seconds) = 0;
    virtual void Notify(uint32_t first, uint32_t second);
    virtual int32_t HandleEvent(const Event& event);

protected:
    OrmoWeakPtr<CStateStack> m_stack;
};

class IStateFactory : public virtual IObject {
public:
    /// Null for an unknown id.
    virtual OrmoPtr<IState> CreateState(int32_t id) = 0;
};

/// Changing or popping an empty stack, and asking for a state that the factory doesn't know, do nothing.
class CStateStack : public virtual IObject {
public:
    CStateStack(IStateMachine& owner, int32_t id);

    void Push(int32_t stateId);
    /// Nothing when that state is the top already.
    void Change(int32_t stateId);
    /// Popping the last state takes the stack out of its machine.
    void Pop();

    int32_t GetId() const { return m_id; }
    int32_t GetTopStateId() const { return m_entries.empty() ? kNoState : m_entries.back().id; }
    OrmoPtr<IState> GetTopState() const { return m_entries.empty() ? nullptr : m_entries.back().state; }

private:
    struct Entry {
        OrmoPtr<IState> state;
        int32_t id;
    };

    void Start(int32_t stateId, StateChange mode);

    std::vector<Entry> m_entries;
    OrmoWeakPtr<IStateMachine> m_owner;
    int32_t m_id;
};

class IStateMachine : public virtual IObject {
public:
    virtual void Update(float seconds);
    virtual void NotifyStates(uint32_t first, uint32_t second);
    virtual void ChangeState(int32_t stateId, int32_t stackId = kMainStack);
    virtual void PushState(int32_t stateId, int32_t stackId = kMainStack);
    virtual void PopState(int32_t stackId = kMainStack);
    /// Offers the event to each stack's top state until one consumes it.
    virtual int32_t HandleEvent(const Event& event);

    OrmoPtr<CStateStack> AddStateStack(int32_t stackId = kMainStack);
    [[nodiscard]] bool RemoveStateStack(const CStateStack& stack);
    /// kNoState when the stack is absent or empty.
    int32_t GetStateId(int32_t stackId = kMainStack) const;
    IStateFactory* GetStateFactory() const { return m_stateFactory; }

protected:
    OrmoPtr<CStateStack> FindStack(int32_t stackId) const;

    OrmoPtr<IStateFactory> m_stateFactory;
    CSafeList<OrmoPtr<CStateStack>> m_stacks;
};

}  // namespace zb_skateboarding
