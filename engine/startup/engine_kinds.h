/// The top of the engine. Its lower folders keep tables of what higher folders make (the scene its component kinds,
/// the graphics core its animations and collision manager, the render target its graphics formats, the event manager
/// its event scripts); this fills the engine's own tables. Every program that uses the engine calls it once at
/// start-up, on the main thread, before it asks for the first engine system, which reads them; a second call changes
/// nothing. Filling a table after it was read is a broken contract (kind_table.h).
#pragma once

namespace ormo {

void RegisterEngineKinds();

}  // namespace ormo
