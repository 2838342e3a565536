/// Fewer and larger triangles for the same picture: corners that lie inside a flat stretch of one material, where the
/// texture coordinates, colours and normals change evenly, are taken out and the hole is filled again. Every point of
/// the surface keeps the position and the interpolated values that it had, and every side stays shared by the faces on
/// both of its sides, so the mesh gets no cracks.
///
/// A corner stays where any face that has it lies in another plane, has another material or another value there, and
/// on the outline of a surface, so that the outline is drawn along the very sides it had. Positions are compared
/// exactly, as the mesh's own cuts make them. Takes a fraction of a second for tens of thousands of faces.
#pragma once

#include "tools/datagen/formats/mesh.h"

namespace datagen {

/// Keeps the order of the faces that stay; each new face takes the place of the first it replaces.
void MergeFlatFaces(Mesh& mesh);

}  // namespace datagen
