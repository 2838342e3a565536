/// The box around a kit clump's vertices, measured once in the clump's own space and placed on request.
#pragma once

#include <array>
#include <memory>

#include "engine/core/math/matrix.h"
#include "engine/render/core/bounds.h"

namespace kit {
class CClump;
}

namespace ormo {

class CClumpBounds {
public:
    /// Null leaves a box of no size.
    void SetClump(std::shared_ptr<const kit::CClump> clump);
    void Recompute();
    /// `toWorld` places the stored box; `flags` is a set of BoundsFlags. The same box is answered each time.
    OrmoPtr<IBox> GetBox(const CMatrix& toWorld, uint32_t flags);

private:
    std::shared_ptr<const kit::CClump> m_clump;
    OrmoPtr<CBox> m_box = CreateObject<CBox>();
    std::array<CVector3, 8> m_corners;
};

}  // namespace ormo
