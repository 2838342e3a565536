/// Helmets and hats, around the head's centre. The plain ones show the helmet texture; the rest have colours of their
/// own.
#pragma once

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

CMeshBuilder MakeHeadgear(Headgear style);

}  // namespace datagen::skater
