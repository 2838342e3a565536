// Copies a raster into the bound framebuffer by drawing it, texel for pixel, where a blit would do the same.
#pragma once

#include <memory>

#include "platform/kit/gl/objects.h"

namespace kit {
class CRaster;
}

namespace kit::gl {

class CGlState;
class CPrograms;
class CRasters;

/// A software renderer keeps the code that it builds for each kind of draw in its shader cache, but builds the code
/// of a blit again at every start, some 50 ms in the first frame; this quad is drawn by one of the device's own
/// programs instead, whose code the cache keeps.
class CCopyQuad {
public:
    explicit CCopyQuad(const std::shared_ptr<CGraveyard>& graveyard);

    /// Fills the viewport with `raster`, which must be as large, its top row at the top. Needs clip control. Leaves
    /// the program, the vertex array, the texture on `kUnitBase`, blending, depth testing, culling, clipping,
    /// scissoring and the clip control changed.
    void Draw(CPrograms& programs, CRasters& rasters, CGlState& state, const CRaster& raster);

private:
    CObject m_vertexArray;
    CObject m_vertices;
};

}  // namespace kit::gl
