// Vertices, triangles and their materials: the shape of an atomic or of a world sector.
#pragma once

#include <array>
#include <memory>
#include <memory_resource>
#include <span>
#include <vector>

#include "platform/kit/device_data.h"
#include "platform/kit/types.h"

namespace kit {

class CMaterial;
class CSkin;
class CTriangleTree;

/// The format word of geometries and worlds, as in asset files.
///
/// A vertex's colour is its prelight plus, when lit, the lights; times the material's colour when modulated; times
/// the texture. Geometry that is neither lit nor prelit starts from white.
enum GeometryFlags : uint32_t {
    kGeometryStrips = 0x01,  ///< Only says how a file stores the meshes.
    kGeometryPositions = 0x02,
    kGeometryTextured = 0x04,  ///< One set of texture coordinates.
    kGeometryPrelit = 0x08,
    kGeometryNormals = 0x10,
    kGeometryLit = 0x20,
    kGeometryModulateColor = 0x40,
    kGeometryTextured2 = 0x80,  ///< Two sets, or more when `TexCoordSetsFlag` says so.
    kGeometryNative = 0x01000000,
};

constexpr uint32_t TexCoordSetsFlag(int count) {
    return uint32_t(count) << 16;
}

/// The number of texture-coordinate sets that a format word asks for.
constexpr int CountTexCoordSets(uint32_t format) {
    if (const int count = int(format >> 16 & 0xFF)) {
        return count;
    }
    return (format & kGeometryTextured2) ? 2 : (format & kGeometryTextured) ? 1 : 0;
}

enum GeometryLock : uint32_t {
    kLockTriangles = 0x01,
    kLockPositions = 0x02,
    kLockNormals = 0x04,
    kLockPrelight = 0x08,
    kLockTexCoords = 0x10,
    kLockAll = 0xFFF,
};

struct Triangle {
    std::array<uint16_t, 3> vertices{};
    uint16_t material = 0;  ///< Index into the geometry's materials.
};

using MaterialList = std::vector<std::shared_ptr<CMaterial>>;

/// The counts are fixed at creation. Fill a new geometry freely; once it has been drawn or queried, change its arrays
/// between `Lock` and `Unlock`. Triangles that name a missing vertex or material are not drawn.
class CGeometry : public CUploadable {
public:
    static constexpr int kMaxVertices = 65535;
    static constexpr int kMaxTexCoordSets = 8;

    /// Zeroed, with white prelight and one morph target. Null for a negative count or too many vertices or sets.
    static std::shared_ptr<CGeometry> Create(int vertexCount, int triangleCount, uint32_t format);

    /// The format without the set count; `kGeometryTextured` and `kGeometryTextured2` agree with that count.
    uint32_t GetFlags() const { return m_flags; }
    /// Only `kGeometryLit`, `kGeometryModulateColor`, `kGeometryStrips` and `kGeometryNative` can change.
    void SetFlags(uint32_t flags);

    int GetVertexCount() const { return m_vertexCount; }
    int GetTriangleCount() const { return int(m_triangles.size()); }
    int GetTexCoordSetCount() const { return int(m_texCoords.size()); }
    int GetMorphTargetCount() const { return int(m_targets.size()); }
    /// Returns the new target's index.
    int AddMorphTarget();

    // An array that the format lacks, or whose index is out of range, is empty.
    std::span<const Vec3> GetPositions(int target = 0) const;
    std::span<const Vec3> GetNormals(int target = 0) const;
    std::span<const Vec2> GetTexCoords(int set = 0) const;
    std::span<const Color> GetPrelight() const { return m_prelight; }
    std::span<const Triangle> GetTriangles() const { return m_triangles; }
    std::span<Vec3> GetPositions(int target = 0);
    std::span<Vec3> GetNormals(int target = 0);
    std::span<Vec2> GetTexCoords(int set = 0);
    std::span<Color> GetPrelight() { return m_prelight; }
    std::span<Triangle> GetTriangles() { return m_triangles; }

    /// The list may change at any time, without a lock.
    MaterialList& GetMaterials() { return m_materials; }
    const MaterialList& GetMaterials() const { return m_materials; }
    /// The index of `material`, which is appended when it is not in the list.
    uint16_t AddMaterial(std::shared_ptr<CMaterial> material);

    /// `what` is a set of `GeometryLock`. Locking positions or triangles drops the triangle tree.
    void Lock(uint32_t what = kLockAll);
    /// Makes every change since the last draw show. It leaves the bounding spheres alone.
    void Unlock() { MarkChanged(); }

    /// As last set; until then, the sphere around the present positions.
    Sphere GetBoundingSphere(int target = 0) const;
    void SetBoundingSphere(const Sphere& sphere, int target = 0);
    /// Fits the sphere of every morph target to its positions.
    void UpdateBoundingSpheres();
    /// True when some prelight colour is not opaque.
    [[nodiscard]] bool HasVertexAlpha() const;

    const std::shared_ptr<CSkin>& GetSkin() const { return m_skin; }
    /// Sorts the skin's weights. False, and no change, when it has not one entry for each vertex.
    [[nodiscard]] bool SetSkin(std::shared_ptr<CSkin> skin);

    /// The tree that speeds up queries; null until a file or the first query supplies it.
    const std::shared_ptr<const CTriangleTree>& GetTriangleTree() const { return m_triangleTree; }
    void SetTriangleTree(std::shared_ptr<const CTriangleTree> tree) const { m_triangleTree = std::move(tree); }

private:
    struct MorphTarget {
        std::pmr::vector<Vec3> positions;
        std::pmr::vector<Vec3> normals;
        mutable Sphere bounds;
        mutable uint32_t fittedRevision = 0;
        bool boundsGiven = false;
    };

    CGeometry(int vertexCount, int triangleCount, uint32_t format);

    uint32_t m_flags;
    int m_vertexCount;
    std::vector<MorphTarget> m_targets;
    std::vector<std::pmr::vector<Vec2>> m_texCoords;
    std::pmr::vector<Color> m_prelight;
    std::pmr::vector<Triangle> m_triangles;
    MaterialList m_materials;
    std::shared_ptr<CSkin> m_skin;
    mutable std::shared_ptr<const CTriangleTree> m_triangleTree;
    mutable uint32_t m_vertexAlphaRevision = 0;
    mutable bool m_vertexAlpha = false;
};

}  // namespace kit
