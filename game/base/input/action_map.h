/// How an owner (a skater, a character, a cut scene, a menu) reacts to the player's actions. The owner fills a map and
/// hands it to the input manager, which holds it weakly.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "engine/core/container/sorted_vector_map.h"
#include "engine/core/event/event.h"
#include "game/base/fwd.h"
#include "game/base/input/action_ids.h"

namespace zb_skateboarding {

class CInputButton;

struct ActionArgs {
    Event event;                   ///< The device event behind the action.
    OrmoPtr<CInputButton> button;  ///< The input that received it; null for an action that a menu made up.
};

class CActionFunctor : public virtual IObject {
public:
    /// kEventConsumed keeps the action from later maps, and the input from its later actions.
    virtual int32_t Invoke(ActionId action, const ActionArgs& args) = 0;
};

/// Calls a member of a target that it doesn't keep alive.
template <class T>
class CActionSpecificFunctor : public CActionFunctor {
public:
    using Handler = int32_t (T::*)(ActionId, const ActionArgs&);

    CActionSpecificFunctor(T* target, Handler handler) : m_target(target), m_handler(handler) {}

    int32_t Invoke(ActionId action, const ActionArgs& args) override {
        const OrmoPtr<T> target = m_target.Lock();
        return target ? (target.Get()->*m_handler)(action, args) : kEventPassed;
    }

private:
    OrmoWeakPtr<T> m_target;
    Handler m_handler;
};

template <class Target, class T>
OrmoPtr<CActionFunctor> MakeActionFunctor(Target* target, int32_t (T::*handler)(ActionId, const ActionArgs&)) {
    return CreateObject<CActionSpecificFunctor<T>>(target, handler);
}

/// One map's reaction to one action. Any of its handlers may be null.
class CInputAction : public virtual IObject {
public:
    void SetInputMgr(CInputMgr* manager);
    void SetHandlers(CActionFunctor* press, CActionFunctor* release);
    /// The analog handler, which gets every axis event in place of the other two.
    void SetData(CActionFunctor* analog) { m_analog = analog; }
    [[nodiscard]] bool HasData() const { return m_analog; }

    /// Calls the handler that the event calls for. An action bound to several inputs is pressed with the first of them
    /// and released with the last.
    int32_t Trigger(ActionId action, const ActionArgs& args);
    /// Seconds for which the input behind `args` has been held.
    static double GetHeldTime(const ActionArgs& args);

private:
    int32_t Press(CInputMgr& manager, ActionId action, const ActionArgs& args);

    OrmoPtr<CActionFunctor> m_press;
    OrmoPtr<CActionFunctor> m_release;
    OrmoPtr<CActionFunctor> m_analog;
    OrmoWeakPtr<CInputMgr> m_manager;
};

enum SteeringDirection : uint32_t { kSteerLeft, kSteerRight, kSteerForward, kSteerBack, kSteeringDirectionCount };

class CActionMap : public virtual IObject {
public:
    explicit CActionMap(std::string_view name) : m_name(name) {}

    const std::string& GetName() const { return m_name; }

    /// Replaces the map's reaction to `action`.
    CInputAction& Bind(CInputMgr& manager, ActionId action, CActionFunctor* press, CActionFunctor* release = nullptr);
    const SortedVectorMap<ActionId, OrmoPtr<CInputAction>>& GetActions() const { return m_actions; }

    /// The input manager reports a direction as held only while a map of its top layer allows it.
    void AllowDirection(SteeringDirection direction, bool allowed = true) { m_directions[direction] = allowed; }
    [[nodiscard]] bool AllowsDirection(SteeringDirection direction) const { return m_directions[direction]; }

private:
    SortedVectorMap<ActionId, OrmoPtr<CInputAction>> m_actions;
    std::bitset<kSteeringDirectionCount> m_directions;
    std::string m_name;
};

}  // namespace zb_skateboarding
