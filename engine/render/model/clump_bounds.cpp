/*
 * Measures the box around a kit clump's vertices and answers it in world space. SetClump and
 * Recompute store the eight corners in the clump's own space, so moving the clump calls for no new
 * measurement. GetBox then places those corners with the caller's matrix, or walks all vertices
 * again when an exact box is asked for.
 */
#include "engine/render/model/clump_bounds.h"

#include <glm/common.hpp>

#include <optional>
#include <utility>

#include "engine/render/core/kit_math.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"

namespace ormo {
namespace {

/// The box around every vertex, in the space that `fromWorld` leads to. Of no size when there are no vertices.
kit::Box MeasureVertices(const kit::CClump& clump, const kit::Matrix& fromWorld) {
    std::optional<kit::Box> box;
    for (const auto& atomic : clump.GetAtomics()) {
        const kit::CGeometry* geometry = atomic->GetGeometry().get();
        if (!geometry) continue;
        // The atomic's placement comes first in the product, then the step out of world space.
        const kit::Matrix placement = kit::Concat(atomic->GetWorldMatrix(), fromWorld);
        for (const kit::Vec3& vertex : geometry->GetPositions()) {
            const kit::Vec3 point = kit::TransformPoint(vertex, placement);
            // The first vertex starts the box. Starting from a zero box would wrongly pull the
            // origin into it.
            box = box ? kit::Box{glm::min(box->min, point), glm::max(box->max, point)} : kit::Box{point, point};
        }
    }
    return box.value_or(kit::Box{});
}

}  // namespace

void CClumpBounds::SetClump(std::shared_ptr<const kit::CClump> clump) {
    m_clump = std::move(clump);
    Recompute();
}

void CClumpBounds::Recompute() {
    const auto [min, max] = m_clump ? MeasureVertices(*m_clump, kit::Inverse(m_clump->GetWorldMatrix())) : kit::Box{};
    m_corners = {{{min.x, min.y, min.z},
                  {min.x, min.y, max.z},
                  {max.x, min.y, max.z},
                  {max.x, min.y, min.z},
                  {min.x, max.y, min.z},
                  {min.x, max.y, max.z},
                  {max.x, max.y, max.z},
                  {max.x, max.y, min.z}}};
}

OrmoPtr<IBox> CClumpBounds::GetBox(const CMatrix& toWorld, uint32_t flags) {
    // An exact box uses the kit's present world matrices. It ignores `toWorld` and leaves the
    // stored corners alone.
    if ((flags & kBoundsExact) && m_clump) {
        const kit::Box exact = MeasureVertices(*m_clump, kit::kIdentity);
        m_box->SetMin(FromKit(exact.min));
        m_box->SetMax(FromKit(exact.max));
        return m_box;
    }
    if (flags & kBoundsRecompute) Recompute();
    m_box->MakeEmpty();
    // Boxing turned corners can give more room than the vertices need: a square of side 1 turned
    // by 45 degrees yields a side of about 1.41.
    for (const CVector3& corner : m_corners) m_box->ExtendToPoint(Transformed(corner, toWorld));
    return m_box;
}

}  // namespace ormo
