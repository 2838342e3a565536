#include "engine/anim/anim_event_track.h"

#include <algorithm>

#include "engine/core/event/event_manager.h"
#include "engine/core/event/scene_element.h"

namespace ormo {

void CAnimEventTrack::Add(float time, const Event& event, ISceneElement* target) {
    Entry entry{.time = time, .event = event, .targeted = target != nullptr, .target = target};
    // The sender is filled in on sending: stored here, it would keep its own animation alive for ever.
    entry.event.object1.Reset();
    m_entries.insert(std::ranges::upper_bound(m_entries, time, {}, &Entry::time), std::move(entry));
}

void CAnimEventTrack::Advance(float seconds, IObject& sender) {
    m_fTime += seconds;
    // By index and by copy, since a receiver may add to the track.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& entry = m_entries[i];
        if (entry.time > m_fTime) {
            entry.sent = false;
        } else if (!entry.sent && seconds >= 0) {
            entry.sent = true;
            Send(entry, sender);
        }
    }
}

void CAnimEventTrack::Send(Entry entry, IObject& sender) {
    entry.event.object1 = &sender;
    if (entry.targeted) {
        if (const auto target = entry.target.Lock()) target->SendToListeners(entry.event);
    } else if (const auto events = GetSystemPtr<CEventManager>()) {
        events->PostEvent(entry.event);
    }
}

}  // namespace ormo
