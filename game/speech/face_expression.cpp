#include "game/speech/face_expression.h"

#include "engine/core/event/ievent_stream.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/util/level_scene.h"

namespace zb_skateboarding {

OrmoPtr<IEventStream> LoadBlinkStream() {
    for (const char* file : {"models/blink.evb", "models/blink.evt"}) {
        const std::string path = GetArtPath(file);
        auto stream = Env().GetResourceManager()->LoadAs<IEventStream>(path);
        if (!stream) continue;
        // A blink is its events: a stream of none, such as a file cut down to its root, would leave the eyes open.
        if (stream->GetEventCount() == 0)
            FatalError("%s error: the file holds nothing inside its root element.\n", path.c_str());
        CheckFaceStream(*stream, path);
        return stream;
    }
    return nullptr;
}

void CheckFaceStream(const IEventStream& stream, std::string_view path) {
    for (const auto& event : *stream.GetEvents()) {
        const std::string& target = event->GetTargetName();
        if (!target.empty())
            FatalError(
                "%.*s error: an event is sent to the object \"%s\", but a face plays the stream with no scene "
                "objects, so it would never arrive.",
                static_cast<int>(path.size()), path.data(), target.c_str());
    }
}

}  // namespace zb_skateboarding
