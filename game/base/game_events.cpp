/*
 * Builds the game's events and matches them to skaters. Both senders put the poster's identity in
 * deviceID; skater events add the skater's in word1, and IsEventOf checks the two.
 */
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

void PostSkaterEvent(const IObject& sender, uint32_t skater, uint32_t eventClass, uint32_t type, float value) {
    GetSystemPtr<CEventManager>()->PostEvent({.eventClass = eventClass,
                                              .eventType = type,
                                              .value = value,
                                              .deviceID = sender.GetIdentity(),
                                              .word1 = skater});
}

bool IsEventOf(const Event& event, const IObject& skater) {
    const uint32_t identity = skater.GetIdentity();
    // If body state 7 posts for skater 3, deviceID is 7 and word1 is 3, so word1 matches. An event
    // that skater 3 posts himself matches by deviceID.
    return event.deviceID == identity || event.word1 == identity;
}

}  // namespace zb_skateboarding
