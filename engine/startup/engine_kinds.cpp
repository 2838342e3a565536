#include "engine/startup/engine_kinds.h"

namespace ormo {

void RegisterEngineKinds() {}

}  // namespace ormo
