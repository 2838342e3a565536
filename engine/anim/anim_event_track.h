/// The events scheduled on one animation. The track has a clock of its own, which only the animation's steps move.
#pragma once

#include <vector>

#include "engine/core/event/event.h"

namespace ormo {

class ISceneElement;

class CAnimEventTrack {
public:
    /// Events of equal time keep the order in which they were added. The target is held weakly.
    void Add(float time, const Event& event, ISceneElement* target);
    /// Sends the events whose time has come, with `sender` as their first object. Running backwards sends nothing, and
    /// lets the events that it passes go out again.
    void Advance(float seconds, IObject& sender);

private:
    struct Entry {
        float time = 0;
        Event event;
        bool targeted = false;
        OrmoWeakPtr<ISceneElement> target;
        bool sent = false;
    };

    static void Send(Entry entry, IObject& sender);

    std::vector<Entry> m_entries;  ///< By time.
    float m_fTime = 0;
};

}  // namespace ormo
