/// Closes the cracks that a rasterizer leaves between faces: it fills the pixels along a side without a gap only where
/// the faces on both of its sides have that side's two exact corners. Corners that lie within a tenth of a millimetre
/// of each other become one, and every side is split at the corners on it from which
/// other faces' sides run along it, so that each face's sides are shared whole.
///
/// A new corner carries the values that its side interpolated there (texture coordinates, colours rounded to the
/// nearest step, normals), so the picture stays. A mesh without such corners is left exactly as it is.
#pragma once

#include "tools/datagen/formats/mesh.h"

namespace datagen {

/// Keeps the order of the faces; the pieces of a split face take its place, and a face two of whose corners
/// become one goes. Answers how many corners were put into sides.
size_t CloseSeams(Mesh& mesh);

}  // namespace datagen
