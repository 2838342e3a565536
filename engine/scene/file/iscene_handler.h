/// The format handlers of scene files (engine/scene/format/scene_handlers.h), which can report their progress.
#pragma once

#include <cstdint>

#include "engine/core/event/event.h"
#include "engine/resource/format_handler.h"

namespace ormo {

/// The type of the CLASS_RESOURCE event whose value is the fraction of a scene that has been read.
constexpr uint32_t kSceneProgressEvent = 5;
constexpr float kDefaultProgressStep = 0.05f;

class ISceneHandler : public virtual IResourceFormatHandler {
public:
    /// `receiver`, which may be null, is called directly each time another `step` (a fraction) of a file is read.
    virtual void SetLoadParams(IEventReceiver* receiver, float step) = 0;
};

}  // namespace ormo
