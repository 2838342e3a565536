/// The component kinds that put the subsystems into game objects: the world, graphic, camera, sky, terrain and emitter
/// of render, the animation and expression of anim, the sound effects of audio and the font of text.
#pragma once

#include "engine/scene/component/component_factory.h"

namespace ormo {

/// Enters them in a table of the scene's kinds; called once at start-up, by RegisterEngineKinds on the engine's.
void RegisterSubsystemComponentKinds(ComponentKinds& kinds);

}  // namespace ormo
