/*
 * Holds what edges do alike: it reads name, kind and visibility from a path, caps positions at the
 * length, and turns a shift into a matrix for the subclass's Transform.
 */
#include "game/physics/grind/grind_edge.h"

#include <algorithm>

#include "engine/core/math/matrix.h"

namespace zb_skateboarding {

void CGrindEdge::SetNameFromFile(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    const std::string_view file = separator == std::string_view::npos ? path : path.substr(separator + 1);
    m_strName = file.substr(0, file.find(".spl"));
    // Building a polyline clears this flag, so the name has to be set after the build.
    if (path.find("draw_") != std::string_view::npos) m_bDraw = true;

    m_eKind = kEdgeGrind | kEdgeRamp;
    if (m_strName.starts_with("ramp_")) m_eKind = kEdgeRamp;
    if (m_strName.starts_with("grind_")) m_eKind = kEdgeGrind;
}

void CGrindEdge::SetPosition(float position) {
    m_place.position = std::min(position, m_fLength);
}

void CGrindEdge::Translate(const CVector3& offset) {
    CMatrix shift;
    shift.SetPos(offset);
    Transform(shift);
}

}  // namespace zb_skateboarding
