/// Gathers the engine's input events into controller states, and posts them as kEventInputUpdate on every update.
#pragma once

#include <array>

#include "engine/core/container/sorted_vector_map.h"
#include "engine/core/event/event_subscription.h"
#include "game/base/framework/controller_state.h"
#include "game/base/framework/subsystem.h"

namespace sbinput {

class CInputSubsys : public virtual ormo::IEventReceiver, public sbcore::CSubsystem {
public:
    /// Enables and binds the devices that exist now, and listens ahead of every other receiver. Attaching runs it.
    void Init();
    void Shutdown();

    /// Consumes nothing.
    int32_t OnEvent(const ormo::Event& event) override;

private:
    void OnAttach() override { Init(); }
    void OnDetach() override { Shutdown(); }
    void OnUpdate(float seconds) override;

    void BindDevice(uint32_t slot, uint32_t eventClass, uint32_t index);

    ormo::CEventSubscription m_subscription;
    std::array<CControllerState, kControllerCount> m_controllers;
    ormo::SortedVectorMap<uint32_t, uint32_t> m_slotOfDevice;
    /// The last one posted, which is used again once nobody else holds it.
    ormo::OrmoPtr<sbcore::CSBEventPayloadContainer> m_snapshot;
};

}  // namespace sbinput
