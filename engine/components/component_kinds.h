/// The component kinds that put the subsystems into game objects: the world, graphic, camera, sky, terrain and emitter
/// of render, the animation and expression of anim, the sound effects of audio and the font of text.
#pragma once

namespace ormo {

/// Enters them in the scene's table of kinds; called once at start-up, by RegisterEngineKinds.
void RegisterSubsystemComponentKinds();

}  // namespace ormo
