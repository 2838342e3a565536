#include "game/base/game_events.h"

#include "engine/core/event/event_manager.h"
#include "engine/core/system/registry.h"

namespace zb_skateboarding {

void PostGameEvent(const IObject& sender, uint32_t eventClass, uint32_t type, float value, IObject* payload) {
    GetSystemPtr<CEventManager>()->PostEvent({.eventClass = eventClass,
                                              .eventType = type,
                                              .value = value,
                                              .deviceID = sender.GetIdentity(),
                                              .object1 = payload});
}

}  // namespace zb_skateboarding
