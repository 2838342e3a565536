/// The engine's small stack of states. A factory makes them by id, the current one may refuse each request, and only
/// the current one is updated. A state may make requests from inside its own calls.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/object/object.h"

namespace ormo {

enum SimpleStateRequest : uint32_t { kSimpleStateChange, kSimpleStatePush, kSimpleStatePop };

class ISimpleState : public virtual IObject {
public:
    /// For the factory to call on a new state. `context` is the machine's owner, borrowed.
    virtual void Init(uint32_t id, IObject* context) = 0;
    virtual uint32_t GetId() const = 0;

    /// Became current by a change or a push.
    virtual void Enter() = 0;
    /// Is leaving the stack. Not called when the machine is destroyed.
    virtual void Exit() = 0;
    /// Another state is pushed over it.
    virtual void Pause() = 0;
    /// The state above it was popped.
    virtual void Resume() = 0;
    virtual void Update(float seconds) = 0;

    /// Whether the state `id` may become current; for a pop that is the state below.
    [[nodiscard]] virtual bool CanChange(uint32_t id, SimpleStateRequest request) = 0;
};

/// A state that does nothing and gives way to any state but itself.
class CSimpleState : public virtual ISimpleState {
public:
    void Init(uint32_t id, IObject*) override { m_uId = id; }
    uint32_t GetId() const override { return m_uId; }
    void Enter() override {}
    void Exit() override {}
    void Pause() override {}
    void Resume() override {}
    void Update(float) override {}
    [[nodiscard]] bool CanChange(uint32_t id, SimpleStateRequest) override { return id != m_uId; }

private:
    uint32_t m_uId = 0;
};

class ISimpleStateFactory : public virtual IObject {
public:
    /// Null for an unknown id.
    virtual OrmoPtr<ISimpleState> CreateState(uint32_t id, IObject* context) = 0;
};

/// A request that is refused, lacks the states it needs, or names an id that the factory doesn't know changes nothing.
class ISimpleStateMachine : public virtual IObject {
public:
    static constexpr uint32_t kNoState = UINT32_MAX;

    /// Replaces the current state; those below are not told.
    virtual void ChangeState(uint32_t id) = 0;
    /// Also the way to the first state.
    virtual void PushState(uint32_t id) = 0;
    /// The last state can't be popped.
    virtual void PopState() = 0;
    /// `kNoState` before the first push.
    virtual uint32_t GetCurrentStateId() const = 0;
    /// Exits and enters the current state, which stays the same object.
    virtual void RestartState() = 0;
    virtual void Update(float seconds) = 0;
};

class CSimpleStateMachine : public virtual ISimpleStateMachine {
public:
    /// `context` is borrowed and goes to the factory with every request. Always true.
    [[nodiscard]] bool Init(IObject* context, ISimpleStateFactory* factory);

    void ChangeState(uint32_t id) override;
    void PushState(uint32_t id) override;
    void PopState() override;
    uint32_t GetCurrentStateId() const override;
    void RestartState() override;
    void Update(float seconds) override;

private:
    /// Counted, since a state may take itself off the stack during a call.
    OrmoPtr<ISimpleState> GetCurrent() const;
    OrmoPtr<ISimpleState> CreateState(uint32_t id);
    void Leave(const OrmoPtr<ISimpleState>& state);

    OrmoPtr<ISimpleStateFactory> m_pFactory;
    std::vector<OrmoPtr<ISimpleState>> m_stack;  // the current state last
    IObject* m_pContext = nullptr;
};

}  // namespace ormo
