/// Level worlds ("bsp"): one mesh of any size, which is split into sectors that each get a collision tree.
#pragma once

#include <memory>
#include <vector>

#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/formats/textures.h"
#include "tools/datagen/output.h"

namespace kit {
class CWorld;
}

namespace datagen {

struct World {
    Mesh mesh;
    std::vector<Texture> textures;
    /// Smaller sectors are culled more closely, but each costs a draw call for each of its materials.
    size_t maxSectorFaces = 1024;
};

Bytes EncodeBsp(const World& world);

/// No face is cut: each goes whole to one sector, and the sectors overlap as far as that takes.
std::shared_ptr<kit::CWorld> ToKitWorld(const World& world);

}  // namespace datagen
