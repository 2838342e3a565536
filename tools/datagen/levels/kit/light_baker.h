/// Bakes light into vertex colours. Triangles are halved, worst first, wherever the light between their corners is not
/// what their corners make of it, so a budget of triangles goes to the edges of shadows and not to open ground.
#pragma once

#include "tools/datagen/levels/kit/light_probe.h"
#include "tools/datagen/levels/kit/piece.h"

namespace datagen::levels {

/// All that is seen of `piece` as one prelit mesh. It is cut up to about `triangleBudget` triangles, inside `focus`
/// only.
CMeshBuilder BakeLight(const Piece& piece, const Lighting& lighting, const kit::Box& focus, size_t triangleBudget);

}  // namespace datagen::levels
