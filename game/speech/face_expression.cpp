#include "game/speech/face_expression.h"

#include "engine/core/event/ievent_stream.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/game_env.h"
#include "game/base/util/level_scene.h"

namespace zb_skateboarding {

OrmoPtr<IEventStream> LoadBlinkStream() {
    for (const char* file : {"models/blink.evb", "models/blink.evt"}) {
        if (auto stream = Env().GetResourceManager()->LoadAs<IEventStream>(GetArtPath(file))) return stream;
    }
    return nullptr;
}

}  // namespace zb_skateboarding
