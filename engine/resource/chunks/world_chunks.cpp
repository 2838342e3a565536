/*
 * Reads a world chunk: its header, its materials, then the tree of planes and sectors, and last
 * the extension. CSectorTreeReader walks the tree by recursion, with ReadNode calling the plane or
 * the sector reader and the plane reader calling ReadNode for both sides. Nodes refer to each
 * other by index into two flat vectors, which are handed to the world only at the end. Errors
 * inside the tree are kept in the shared stream, and StreamReadWorld checks it once the walk is
 * over.
 */
#include "engine/resource/chunks/world_chunks.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/geometry_chunks.h"
#include "engine/resource/chunks/material_chunks.h"
#include "engine/resource/chunks/mesh_extension.h"
#include "engine/resource/chunks/surface_chunks.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

// Sectors of an older version store a triangle's material before its vertices.
constexpr uint32_t kFirstVertexFirstVersion = 0x36002;
constexpr size_t kSectorReservedBytes = 8;
// Three vertex indices and a material, 16 bits each.
constexpr size_t kTriangleSize = 8;
constexpr uint32_t kAxisCount = 3;

// Used twice: for the counts that the world's header declares and for those tallied during the
// walk. The 64-bit sums can't wrap when 32-bit counts are added up.
struct WorldTotals {
    uint64_t triangles = 0;
    uint64_t vertices = 0;
    uint64_t planes = 0;
    uint64_t sectors = 0;

    bool operator==(const WorldTotals&) const = default;
};

/// Reads the sector chunks of one world, parents before their children.
class CSectorTreeReader {
public:
    CSectorTreeReader(CByteReader& stream, uint32_t format, kit::MaterialList materials)
        : m_stream(stream), m_format(format), m_materials(std::move(materials)) {}

    /// Finds and reads one node with all that is below it.
    kit::WorldNode ReadNode(bool isSector, int depth) {
        // The index is fixed before the node is read: it is the place that the node's reader is
        // about to fill.
        const kit::WorldNode node{isSector, static_cast<uint32_t>(isSector ? m_sectors.size() : m_planes.size())};
        const auto header = StreamFindChunk(m_stream, isSector ? kChunkAtomicSector : kChunkPlaneSector);
        if (!header) return node;
        const CChunkBody body(m_stream, *header);
        // Both results are dropped, since a failure also shows in the stream.
        isSector ? StreamReadAtomicSector(header->version) : StreamReadPlaneSector(depth);
        return node;
    }

    const WorldTotals& GetTotals() const { return m_totals; }
    // Empties the reader, so it has to be the last call.
    bool MoveInto(kit::CWorld& world) {
        return world.SetSectors(std::move(m_sectors), std::move(m_planes), std::move(m_materials));
    }

private:
    bool StreamReadPlaneSector(int depth);
    bool StreamReadAtomicSector(uint32_t version);
    std::shared_ptr<kit::CGeometry> ReadVertices(uint32_t vertexCount, uint32_t triangleCount);
    void ReadTriangles(std::span<kit::Triangle> triangles, uint32_t version, uint32_t materialBase);

    CByteReader& m_stream;
    uint32_t m_format;
    kit::MaterialList m_materials;
    std::vector<kit::WorldSector> m_sectors;
    std::vector<kit::WorldPlane> m_planes;
    WorldTotals m_totals;
};

bool CSectorTreeReader::StreamReadPlaneSector(int depth) {
    CRecord record(m_stream);
    // The offsets 0, 4 and 8 give the axes 0, 1 and 2; 12 gives 3 and is refused. The depth limit
    // also bounds the recursion: the root plane has depth 0, and the deepest one allowed has 63.
    const uint32_t axis = record.ReadU32() / sizeof(float);  // Stored as a byte offset into a vector.
    if (axis >= kAxisCount || depth >= kMaxSectorDepth) return StreamFail(m_stream);

    kit::WorldPlane plane{.axis = static_cast<int>(axis), .value = record.ReadFloat()};
    const bool leftIsSector = record.ReadU32() != 0;
    const bool rightIsSector = record.ReadU32() != 0;
    const bool overlaps = m_format & kWorldSectorsOverlap;
    // Without overlap the two values aren't in the file, and both sides end at the plane itself.
    plane.leftValue = overlaps ? record.ReadFloat() : plane.value;
    plane.rightValue = overlaps ? record.ReadFloat() : plane.value;

    // The slot is taken before the children are read, so a parent comes before the planes below
    // it: the root is 0 and a plane to its left is 1. The children may make the vector grow, so
    // the plane is kept in a local and stored by index, not through a reference.
    const size_t index = m_planes.size();
    m_planes.emplace_back();
    plane.left = ReadNode(leftIsSector, depth + 1);
    plane.right = ReadNode(rightIsSector, depth + 1);
    m_planes[index] = plane;
    ++m_totals.planes;
    return m_stream.IsOk();
}

bool CSectorTreeReader::StreamReadAtomicSector(uint32_t version) {
    StreamFindChunk(m_stream, kChunkStruct);
    const uint32_t materialBase = m_stream.ReadU32();
    const uint32_t triangleCount = m_stream.ReadU32();
    const uint32_t vertexCount = m_stream.ReadU32();
    kit::WorldSector sector{.bounds = ReadBox(m_stream)};
    m_stream.Skip(kSectorReservedBytes);

    // A native sector starts empty: its vertices come with the extension.
    const auto geometry =
        (m_format & kit::kGeometryNative) ? ReadVertices(0, 0) : ReadVertices(vertexCount, triangleCount);
    // Counts over the limits, or too large for the stream, end here too, with the same error.
    if (!geometry) return StreamFail(m_stream, kErrorNoMemory);
    ReadTriangles(geometry->GetTriangles(), version, materialBase);

    CMeshExtension meshes(m_stream, geometry, m_format, m_materials.size());
    // The plug-ins fill the local `sector` by reference, so it may be moved into the vector only
    // after this call.
    StreamReadExtension(m_stream,
                        {meshes.BinMeshPlugin(), meshes.NativeDataPlugin(), meshes.CollisionPlugin(sector.bounds),
                         RightsPlugin(m_stream, sector.surface.rights), LightMapPlugin(m_stream, sector.surface),
                         EffectsSwitchPlugin(m_stream, sector.surface)});
    // Taken from `meshes`, not from the local `geometry`, because a native sector gets its
    // vertices from the extension.
    sector.geometry = meshes.Finish();
    m_sectors.push_back(std::move(sector));
    // The declared counts are added, not the geometry's, which are zero when a native sector is
    // created.
    m_totals.triangles += triangleCount;
    m_totals.vertices += vertexCount;
    ++m_totals.sectors;
    return m_stream.IsOk();
}

std::shared_ptr<kit::CGeometry> CSectorTreeReader::ReadVertices(uint32_t vertexCount, uint32_t triangleCount) {
    // The limits are tested first, which keeps the products below small. The size test covers only
    // positions and triangles, enough to refuse absurd counts before memory is taken.
    if (vertexCount > kit::CGeometry::kMaxVertices || triangleCount > kMaxSectorTriangles ||
        !m_stream.CanHold(vertexCount * sizeof(kit::Vec3) + triangleCount * kTriangleSize, 1)) {
        return nullptr;
    }
    auto geometry = kit::CGeometry::Create(static_cast<int>(vertexCount), static_cast<int>(triangleCount),
                                           m_format & kPlainFormatMask);
    if (!geometry) return nullptr;

    ReadFields<float>(m_stream, geometry->GetPositions());
    for (kit::Vec3& normal : geometry->GetNormals()) {
        // Four bytes for each normal, of which the last is ignored. A component of 64 becomes 0.5,
        // and -128 becomes -1.
        std::array<int8_t, 4> packed{};
        m_stream.ReadArray<int8_t>(packed);
        normal = kit::Vec3(packed[0], packed[1], packed[2]) / kPackedNormalScale;
    }
    ReadColorsAndTexCoords(m_stream, *geometry);
    return geometry;
}

void CSectorTreeReader::ReadTriangles(std::span<kit::Triangle> triangles, uint32_t version, uint32_t materialBase) {
    ReadFields<uint16_t>(m_stream, triangles);
    for (kit::Triangle& triangle : triangles) {
        if (version < kFirstVertexFirstVersion) {
            // The four words were read as if the vertices came first. The old words 7, 0, 1, 2
            // thus become the vertices 0, 1, 2 with material 7.
            triangle = {{triangle.vertices[1], triangle.vertices[2], triangle.material}, triangle.vertices[0]};
        }
        if (triangle.material == kNoMaterial) continue;
        // Indices count from the sector's base in the world's list: base 10 and material 3 give
        // 13. The sum is made in 64 bits so that a huge base can't wrap, and it must stay below
        // kNoMaterial, which marks a triangle without one.
        const uint64_t material = uint64_t{materialBase} + triangle.material;
        if (material >= kNoMaterial) StreamFail(m_stream);
        triangle.material = static_cast<uint16_t>(material);
    }
}

}  // namespace

std::shared_ptr<kit::CWorld> StreamReadWorld(CByteReader& stream) {
    const CStreamRaiser worldErrors(kPluginWorld);
    auto world = std::make_shared<kit::CWorld>();
    CRecord record(stream);
    const bool rootIsSector = record.ReadU32() != 0;
    // The file holds the origin with its signs reversed.
    world->origin = -ReadVec3(record);
    // Braces evaluate from left to right, so the order of the fields in WorldTotals is the order
    // in the file.
    const WorldTotals totals{record.ReadU32(), record.ReadU32(), record.ReadU32(), record.ReadU32()};
    const int32_t collisionSectorSize = record.ReadI32();
    if (collisionSectorSize > 0) return StreamFail(stream, kErrorBadVersion);
    world->format = record.ReadU32();
    // The maximum comes first in the file.
    world->bounds.max = ReadVec3(record);
    world->bounds.min = ReadVec3(record);

    // The materials precede the tree, and the reader keeps them because sectors need their number.
    CSectorTreeReader tree(stream, world->format, StreamReadChunk(stream, kChunkMaterialList, StreamReadMaterialList));
    tree.ReadNode(rootIsSector, 0);
    // The order matters: the tree is moved into the world only after the stream and the totals
    // have passed. A file that declares five sectors but holds four is refused here.
    if (!stream.IsOk() || tree.GetTotals() != totals || !tree.MoveInto(*world)) return StreamFail(stream);

    // The value is created only when the plug-in is present, so a world without it keeps an empty
    // one.
    const auto readLightMap = [&](uint32_t) { ReadLightMapWords(stream, {&world->lightMapValue.emplace(), 1}); };
    const bool read =
        StreamReadExtension(stream, {RightsPlugin(stream, world->rights), {kPluginLightMap, readLightMap}});
    return read ? world : nullptr;
}

}  // namespace ormo
