/*
 * Creates the sequences that a format asks for and estimates the memory they take.
 */
#include "engine/render/model/geometry.h"

namespace ormo {
namespace {

template <class Seq>
OrmoPtr<Seq> CreateIf(bool wanted) {
    return wanted ? CreateObject<Seq>() : nullptr;
}

template <class E>
size_t CountBytes(const OrmoPtr<ISeq<E>>& sequence) {
    // An absent sequence counts as 0 bytes.
    return sequence ? sequence->Items().size_bytes() : 0;
}

}  // namespace

uint32_t CGeometry::GetMemorySize() const {
    return static_cast<uint32_t>(sizeof(*this) + CountBytes(m_points) + CountBytes(m_colors) + CountBytes(m_colors2));
}

bool CGeometry::Rebuild(uint32_t format) {
    constexpr uint32_t kEitherTexCoords = kGeometryTexCoords | kGeometryTwoTexCoords;
    // One sequence serves either kind of texture coordinates, so asking for both is refused before
    // anything changes.
    if ((format & kEitherTexCoords) == kEitherTexCoords) return false;

    m_uFormat = format;
    // Every sequence is replaced, which drops earlier contents. Those the format leaves out become
    // null.
    m_points = CreateIf<CPointSeq>(format & kGeometryPoints);
    m_normals = CreateIf<CVectorSeq>(format & kGeometryNormals);
    m_colors = CreateIf<CColorSeq>(format & kGeometryColors);
    m_colors2 = CreateIf<CColorSeq>(format & kGeometryColors2);
    m_texCoords = CreateIf<CFloatSeq>(format & kEitherTexCoords);
    return true;
}

}  // namespace ormo
