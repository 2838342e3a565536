/// Faces that nobody sees: those that lie wholly inside solids that hide what is in them, such as the ground under a
/// building or the side of a box pressed against a wall. Drawing them costs as much as drawing what is seen, since the
/// depth test comes after the fragments are made.
#pragma once

#include <functional>
#include <span>

#include "tools/datagen/formats/mesh.h"

namespace datagen::levels {

/// Leaves out every face of `mesh` whose front lies inside the closed solids that `hiders` make, at every point of it
/// to within a few centimetres; the hiders must be opaque. A point counts as inside when the rays from just in front of
/// it upwards and in four directions across, but for one that points into the face, all meet a hider from behind. Where
/// two solids are pressed together such a ray may meet the front of the other first, and the face stays.
/// Costs a few thousand rays for each face that may be hidden, and a few for the others.
void DropHiddenFaces(Mesh& mesh, std::span<const Face> hiders);

}  // namespace datagen::levels
