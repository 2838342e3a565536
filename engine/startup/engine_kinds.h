/// The top of the engine. Its lower folders keep tables of what higher folders make (the scene its component kinds,
/// the graphics core its animations and collision manager, the render target its graphics formats); this fills them.
/// Every program that uses the engine calls it once at start-up, before it asks for the first engine system; a second
/// call changes nothing.
#pragma once

namespace ormo {

void RegisterEngineKinds();

}  // namespace ormo
