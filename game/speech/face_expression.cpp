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
        return stream;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
