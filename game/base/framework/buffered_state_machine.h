/// A table-driven state machine whose one current state lives in a buffer, so that changing states allocates nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"

namespace sbcore {

/// A state leaves by the code that its Update answers; it must not call ChangeState, which destroys it.
class CState {
public:
    static constexpr uint32_t kStay = 0;

    virtual ~CState() = default;
    virtual void Enter() {}
    /// An event code for the transition table, or kStay.
    virtual uint32_t Update(float seconds) = 0;
    virtual void Exit() {}
};

class CStateMachine {
public:
    static constexpr uint32_t kNoState = 0;
    using ChangeCallback = std::function<int32_t(uint32_t newStateId, uint32_t oldStateId)>;

    CStateMachine() = default;
    CStateMachine(const CStateMachine&) = delete;
    CStateMachine& operator=(const CStateMachine&) = delete;
    ~CStateMachine();

    /// Each time the state is entered, a T is made from copies of `arguments`. Replaces a state of that id.
    template <class T, class... Arguments>
    void RegisterState(uint32_t id, Arguments... arguments) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        AddState(id, sizeof(T), [=](void* buffer) -> CState* { return new (buffer) T(arguments...); });
    }
    /// Nothing when `stateId` is not registered.
    void AddTransition(uint32_t stateId, uint32_t eventCode, uint32_t targetId);
    void SetChangeCallback(ChangeCallback callback) { m_onChanged = std::move(callback); }

    /// An id that is not registered leaves no state current. Answers as the change callback does, or 0.
    int32_t ChangeState(uint32_t id);
    int32_t RequestState(uint32_t id) { return ChangeState(id); }
    uint32_t GetCurrentStateId() const { return m_currentId; }
    CState* GetCurrentState() const { return m_pCurrent; }

    /// Updates the current state, and follows its code when that leads to a registered state.
    void Update(float seconds);

private:
    using Factory = std::function<CState*(void* buffer)>;

    struct StateRecord {
        Factory factory;
        ormo::SortedVectorMap<uint32_t, uint32_t> transitions;
    };

    void AddState(uint32_t id, size_t size, Factory factory);

    ormo::SortedVectorMap<uint32_t, StateRecord> m_states;
    CState* m_pCurrent = nullptr;
    uint32_t m_currentId = kNoState;
    size_t m_uBufferSize = 0;  ///< Of the largest state.
    bool m_bUpdating = false;  ///< While the current state's Update runs.
    std::vector<std::byte> m_buffer;
    ChangeCallback m_onChanged;
};

}  // namespace sbcore
