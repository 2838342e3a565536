/// Time and event streams for tests of faces.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/event/event_manager.h"
#include "engine/core/event/ievent_stream.h"
#include "tests/engine/anim/rig.h"
#include "tests/support/platform/manual_clock.h"

namespace ormo::rig {

class CStage : public testing::Test {
protected:
    struct Cue {
        float time;
        uint32_t type;
        uint32_t element;
        uint32_t eventClass = CLASS_EXPRESSION;
    };

    CStage() { events->Tick(); }

    OrmoPtr<IEventStream> MakeStream(std::initializer_list<Cue> cues) const {
        const auto stream = events->CreateEventStream();
        for (const Cue& cue : cues) {
            const auto event = stream->NewStreamEvent();
            event->SetTime(cue.time);
            event->SetEvent({.eventClass = cue.eventClass, .eventType = cue.type, .elementID = cue.element});
        }
        return stream;
    }

    /// Frames of 10 ms, in the order of the game's: the elements first, then the playbacks and their events.
    void Play(int milliseconds, std::initializer_list<ISceneElement*> elements) {
        for (int frame = 0; frame < milliseconds / 10; ++frame) {
            for (ISceneElement* element : elements) element->Advance(0.01f);
            clock.Advance(10);
            events->Tick();
        }
    }

    /// The names of the textures on the eyes and on the mouth.
    static std::string GetFace(const IClump& figure) {
        return std::string(figure.GetTextureName(0)) + " " + std::string(figure.GetTextureName(1));
    }

    test::CManualClock clock;
    const OrmoPtr<IEventManager> events = GetSystemPtr<CEventManager>();
};

}  // namespace ormo::rig
