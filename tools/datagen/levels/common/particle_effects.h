/// The particle effects in "worlds/common/": those that "particles.xml" names, the glitter on pickups, and the ones
/// that levels place.
#pragma once

#include "tools/datagen/output.h"

namespace datagen::levels {

void WriteParticleEffects(COutput& output);

}  // namespace datagen::levels
