/*
 * Holds a mesh's arrays, sized once at creation from the format word, and hands them out as spans.
 * Values derived from them, the fitted spheres and the vertex-alpha answer, are computed when
 * first asked for and kept with the revision they belong to, so `Unlock` makes them stale without
 * touching them. The triangle tree is instead dropped by `Lock`.
 */
#include "platform/kit/geometry.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "platform/kit/kit.h"
#include "platform/kit/skin.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

// Bits 16 to 23, which hold the explicit count of sets.
constexpr uint32_t kSetCountBits = TexCoordSetsFlag(0xFF);
constexpr uint32_t kChangeableFlags = kGeometryLit | kGeometryModulateColor | kGeometryStrips | kGeometryNative;

// Rebuilds the texture flags from the count, so that they cannot disagree. For example, 0x00020004
// asks for two sets but carries the one-set flag; it becomes 0x80. With three sets the result is
// also 0x80, and the exact number survives only as the size of `m_texCoords`.
uint32_t NormaliseFlags(uint32_t format) {
    const int sets = CountTexCoordSets(format);
    const uint32_t flags = format & ~(kSetCountBits | kGeometryTextured | kGeometryTextured2);
    return sets == 0 ? flags : flags | (sets == 1 ? kGeometryTextured : kGeometryTextured2);
}

// Centres the sphere on the bounding box, then reaches for the farthest point, so it holds every
// point but need not be the smallest such sphere. For (0,0,0), (4,0,0) and (0,2,0) the centre is
// (2,1,0) and the radius the root of 5.
Sphere FitSphere(std::span<const Vec3> points) {
    if (points.empty()) {
        return {};
    }
    // Starts from a real point; a zeroed box would pull the origin into the bounds.
    Box box{points[0], points[0]};
    for (const Vec3& point : points) {
        box = {glm::min(box.min, point), glm::max(box.max, point)};
    }
    const Vec3 centre = (box.min + box.max) * 0.5f;
    float squaredRadius = 0.0f;
    for (const Vec3& point : points) {
        squaredRadius = std::max(squaredRadius, glm::dot(point - centre, point - centre));
    }
    return {centre, std::sqrt(squaredRadius)};
}

/// The array that `member` names in one morph target; empty when there is no such target.
template <class Targets, class Member>
auto TargetArray(Targets& targets, int target, Member member) {
    using Array = decltype(std::span(targets[0].*member));
    // A negative index turns into a huge `size_t`, so one comparison rejects both ends.
    // `targets[0]` above is only named inside `decltype`, never evaluated, so an empty list is
    // fine there.
    return size_t(target) < targets.size() ? Array(targets[target].*member) : Array();
}

}  // namespace

std::shared_ptr<CGeometry> CGeometry::Create(int vertexCount, int triangleCount, uint32_t format) {
    if (vertexCount < 0 || vertexCount > kMaxVertices || triangleCount < 0 ||
        CountTexCoordSets(format) > kMaxTexCoordSets) {
        return nullptr;
    }
    // The constructor is private, out of reach of `std::make_shared`.
    return std::shared_ptr<CGeometry>(new CGeometry(vertexCount, triangleCount, format));
}

CGeometry::CGeometry(int vertexCount, int triangleCount, uint32_t format)
    : m_flags(NormaliseFlags(format)),
      m_vertexCount(vertexCount),
      m_prelight((format & kGeometryPrelit) ? vertexCount : 0, kWhite, GetMemory()),
      m_triangles(triangleCount, GetMemory()) {
    // Counts from `format`, since `m_flags` has already lost the explicit count.
    for (int set = 0; set < CountTexCoordSets(format); ++set) {
        m_texCoords.emplace_back(vertexCount, Vec2(0.0f), GetMemory());
    }
    // Reads `m_flags` and `m_vertexCount`, so it must come after both are set.
    AddMorphTarget();
}

void CGeometry::SetFlags(uint32_t flags) {
    m_flags = (m_flags & ~kChangeableFlags) | (flags & kChangeableFlags);
}

int CGeometry::AddMorphTarget() {
    // Every target gets normals or none does, as the format says; `SetFlags` cannot change that
    // bit later.
    const size_t normalCount = (m_flags & kGeometryNormals) ? m_vertexCount : 0;
    m_targets.push_back({.positions = std::pmr::vector<Vec3>(m_vertexCount, Vec3(0.0f), GetMemory()),
                         .normals = std::pmr::vector<Vec3>(normalCount, Vec3(0.0f), GetMemory()),
                         .bounds = {}});
    return GetMorphTargetCount() - 1;
}

std::span<const Vec3> CGeometry::GetPositions(int target) const {
    return TargetArray(m_targets, target, &MorphTarget::positions);
}

std::span<Vec3> CGeometry::GetPositions(int target) {
    return TargetArray(m_targets, target, &MorphTarget::positions);
}

std::span<const Vec3> CGeometry::GetNormals(int target) const {
    return TargetArray(m_targets, target, &MorphTarget::normals);
}

std::span<Vec3> CGeometry::GetNormals(int target) {
    return TargetArray(m_targets, target, &MorphTarget::normals);
}

std::span<const Vec2> CGeometry::GetTexCoords(int set) const {
    return size_t(set) < m_texCoords.size() ? m_texCoords[set] : std::span<const Vec2>();
}

std::span<Vec2> CGeometry::GetTexCoords(int set) {
    return size_t(set) < m_texCoords.size() ? m_texCoords[set] : std::span<Vec2>();
}

uint16_t CGeometry::AddMaterial(std::shared_ptr<CMaterial> material) {
    // Materials are compared by pointer, so two equal but separate materials get an entry each.
    // When nothing is found, the index equals the size, which is just where the new entry lands.
    const auto index = size_t(std::ranges::find(m_materials, material) - m_materials.begin());
    if (index == m_materials.size()) {
        m_materials.push_back(std::move(material));
    }
    return uint16_t(index);
}

void CGeometry::Lock(uint32_t what) {
    ORMO_CHECK_MSG((what & ~uint32_t(kLockAll)) == 0, "lock flags 0x%x", what);
    // Only this geometry's reference goes; anyone holding a copy of the shared pointer keeps the
    // old tree.
    if (what & (kLockPositions | kLockTriangles)) {
        m_triangleTree.reset();
    }
}

Sphere CGeometry::GetBoundingSphere(int target) const {
    if (size_t(target) >= m_targets.size()) {
        return {};
    }
    const MorphTarget& morphTarget = m_targets[target];
    // A given sphere skips the revision test, so it outlasts any number of `Unlock` calls. A
    // fitted one is renewed once per revision, however often it is asked for.
    if (!morphTarget.boundsGiven && morphTarget.fittedRevision != GetRevision()) {
        morphTarget.bounds = FitSphere(morphTarget.positions);
        morphTarget.fittedRevision = GetRevision();
    }
    return morphTarget.bounds;
}

void CGeometry::SetBoundingSphere(const Sphere& sphere, int target) {
    if (size_t(target) < m_targets.size()) {
        m_targets[target].bounds = sphere;
        m_targets[target].boundsGiven = true;
    }
}

// Fits nothing itself: it forgets the given spheres and the fitted revisions, and each target's
// next `GetBoundingSphere` does the work. This relies on `GetRevision` not being 0.
void CGeometry::UpdateBoundingSpheres() {
    for (MorphTarget& target : m_targets) {
        target.boundsGiven = false;
        target.fittedRevision = 0;
    }
}

bool CGeometry::HasVertexAlpha() const {
    // The scan over all prelight colours runs once per revision. Without prelight the array is
    // empty and the answer is false.
    if (m_vertexAlphaRevision != GetRevision()) {
        m_vertexAlpha = std::ranges::any_of(m_prelight, [](Color color) { return color.a != kOpaque; });
        m_vertexAlphaRevision = GetRevision();
    }
    return m_vertexAlpha;
}

bool CGeometry::SetSkin(std::shared_ptr<CSkin> skin) {
    if (skin) {
        // Checked before sorting, so a refused skin is left as it was. An accepted one is sorted
        // in place, which its other holders see too. Null skips both and removes the present skin.
        if (std::ssize(skin->vertexBones) != m_vertexCount || std::ssize(skin->vertexWeights) != m_vertexCount) {
            return false;
        }
        skin->Sort();
    }
    m_skin = std::move(skin);
    return true;
}

}  // namespace kit
