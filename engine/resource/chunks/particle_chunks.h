/// The particle emitters that a model file attaches to an atomic.
#pragma once

#include "engine/resource/chunks/chunk_stream.h"

namespace kit {
class CAtomic;
}

namespace ormo {

/// An emitter that doesn't bring its classes uses those of the same ids that were read last, from whichever file.
/// Property groups that the kit has no use for are checked and skipped.
bool ReadEmitters(CByteReader& stream, kit::CAtomic& atomic);
/// The whole sub-chunk, each emitter with its classes; nothing for an atomic without emitters.
void WriteEmitters(CByteWriter& stream, const kit::CAtomic& atomic);

}  // namespace ormo
