/// A world drawn as lines, for developers.
#pragma once

#include <vector>

#include "platform/kit/immediate.h"

namespace kit {
class CGeometry;
class CWorld;
struct MorphBlend;
}  // namespace kit

namespace ormo {

class CWireframe {
public:
    /// With the current camera: the sectors as red lines only, and the atomics as usual with cyan lines over them.
    void Render(kit::CWorld& world);

private:
    void DrawEdges(const kit::CGeometry& geometry, const kit::MorphBlend& morph, const kit::Matrix& placement,
                   kit::Color color);

    std::vector<kit::Vertex3D> m_lines;  ///< Reused; it grows to fit the largest geometry.
};

}  // namespace ormo
