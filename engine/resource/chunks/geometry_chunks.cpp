/*
 * Reads and writes a geometry chunk: a struct with the vertex data and triangles, a material list
 * and an extension. The counts in the struct's head decide how large the geometry is made, and the
 * arrays are then filled straight from the stream in a fixed order that the writer repeats. On
 * reading, CMeshExtension works on the geometry while the extension is parsed and hands back the
 * one to keep, so the bounding sphere and the materials are set only after that.
 */
#include "engine/resource/chunks/geometry_chunks.h"

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/collision_chunks.h"
#include "engine/resource/chunks/material_chunks.h"
#include "engine/resource/chunks/mesh_extension.h"
#include "engine/resource/chunks/skin_chunks.h"

namespace ormo {
namespace {

// Four 16-bit fields.
constexpr size_t kTriangleSize = 8;
// The sphere's four floats and the two words that announce positions and normals.
constexpr size_t kMorphHeadSize = 24;

struct GeometryHead {
    uint32_t format = 0;
    uint32_t triangleCount = 0;
    uint32_t vertexCount = 0;
    int32_t targetCount = 0;

    bool IsNative() const { return format & kit::kGeometryNative; }
};

/// A native geometry starts empty: its vertices come with the extension.
std::shared_ptr<kit::CGeometry> CreateGeometry(CByteReader& stream, const GeometryHead& head) {
    // Checked before the count is replaced by zero, so the limit holds for native geometries too.
    if (head.vertexCount > kit::CGeometry::kMaxVertices) return StreamFail(stream, kErrorTooManyVertices, kPluginWorld);
    const uint32_t vertexCount = head.IsNative() ? 0 : head.vertexCount;
    const uint32_t triangleCount = vertexCount > 0 ? head.triangleCount : 0;
    // Only targets after the first are added here. A count of zero or less adds none.
    const uint32_t furtherTargets = head.targetCount > 1 ? head.targetCount - 1 : 0;
    // Each further target must have room for its head and a full set of positions. With 100
    // vertices and 3 targets, 2 * (24 + 100 * sizeof(Vec3)) bytes must be left, so a false count
    // is refused before memory is taken for it.
    if (!stream.CanHold(triangleCount, kTriangleSize) ||
        !stream.CanHold(furtherTargets, kMorphHeadSize + vertexCount * sizeof(kit::Vec3))) {
        return StreamFail(stream);
    }

    auto geometry = kit::CGeometry::Create(static_cast<int>(vertexCount), static_cast<int>(triangleCount),
                                           head.format & kPlainFormatMask);
    if (!geometry) return StreamFail(stream);
    for (uint32_t i = 0; i < furtherTargets; ++i) geometry->AddMorphTarget();
    return geometry;
}

void ReadTriangles(CByteReader& stream, std::span<kit::Triangle> triangles) {
    // Stored as second vertex, first vertex, material, third vertex.
    ReadFields<uint16_t>(stream, triangles);
    // The fields were read in file order into vertices and material. For 7, 5, 2, 9 the first swap
    // gives vertices 5, 7 and the second moves 9 into the third vertex and 2 into the material.
    for (kit::Triangle& triangle : triangles) {
        std::swap(triangle.vertices[0], triangle.vertices[1]);
        std::swap(triangle.vertices[2], triangle.material);
    }
}

bool ReadMorphTarget(CByteReader& stream, kit::CGeometry& geometry, int target) {
    geometry.SetBoundingSphere({ReadVec3(stream), stream.ReadFloat()}, target);
    const bool hasPositions = stream.ReadU32() != 0;
    const bool hasNormals = stream.ReadU32() != 0;
    // Without the normals flag the geometry has no place for them, so the file contradicts itself.
    // The caller ignores the result and relies on the failed stream.
    if (hasNormals && !(geometry.GetFlags() & kit::kGeometryNormals)) return StreamFail(stream);
    if (hasPositions) ReadFields<float>(stream, geometry.GetPositions(target));
    if (hasNormals) ReadFields<float>(stream, geometry.GetNormals(target));
    return true;
}

void WriteMorphTarget(CByteWriter& stream, const kit::CGeometry& geometry, int target) {
    const kit::Sphere sphere = geometry.GetBoundingSphere(target);
    WriteVec3(stream, sphere.centre);
    stream.WriteFloat(sphere.radius);
    // These words come from the same arrays that are written below, so they agree with the data
    // that follows.
    stream.WriteU32(!geometry.GetPositions(target).empty());
    stream.WriteU32(!geometry.GetNormals(target).empty());
    WriteFields<float>(stream, geometry.GetPositions(target));
    WriteFields<float>(stream, geometry.GetNormals(target));
}

void WriteGeometryStruct(CByteWriter& stream, const kit::CGeometry& geometry) {
    const CChunkScope record(stream, kChunkStruct);
    stream.WriteU32((geometry.GetFlags() & kPlainFormatMask) | kit::TexCoordSetsFlag(geometry.GetTexCoordSetCount()));
    stream.WriteI32(geometry.GetTriangleCount());
    stream.WriteI32(geometry.GetVertexCount());
    stream.WriteI32(geometry.GetMorphTargetCount());
    WriteColorsAndTexCoords(stream, geometry);
    for (const auto& [vertices, material] : geometry.GetTriangles()) {
        // The reverse of ReadTriangles: vertices 5, 7, 9 with material 2 go out as 7, 5, 2, 9.
        for (const uint16_t field : {vertices[1], vertices[0], material, vertices[2]}) stream.WriteU16(field);
    }
    for (int target = 0; target < geometry.GetMorphTargetCount(); ++target) WriteMorphTarget(stream, geometry, target);
}

}  // namespace

void ReadColorsAndTexCoords(CByteReader& stream, kit::CGeometry& geometry) {
    // The stream holds no lengths here. The geometry's arrays say how much to read, so it must
    // already have its final format and vertex count.
    ReadFields<uint8_t>(stream, geometry.GetPrelight());
    for (int set = 0; set < geometry.GetTexCoordSetCount(); ++set)
        ReadFields<float>(stream, geometry.GetTexCoords(set));
}

void WriteColorsAndTexCoords(CByteWriter& stream, const kit::CGeometry& geometry) {
    WriteFields<uint8_t>(stream, geometry.GetPrelight());
    for (int set = 0; set < geometry.GetTexCoordSetCount(); ++set)
        WriteFields<float>(stream, geometry.GetTexCoords(set));
}

std::shared_ptr<kit::CGeometry> StreamReadGeometry(CByteReader& stream) {
    StreamFindChunk(stream, kChunkStruct);
    const GeometryHead head{stream.ReadU32(), stream.ReadU32(), stream.ReadU32(), stream.ReadI32()};
    auto geometry = CreateGeometry(stream, head);
    if (!geometry) return nullptr;

    ReadColorsAndTexCoords(stream, *geometry);
    ReadTriangles(stream, geometry->GetTriangles());
    for (int target = 0; target < geometry->GetMorphTargetCount(); ++target) ReadMorphTarget(stream, *geometry, target);
    // Read before the extension, because CMeshExtension is given the number of materials.
    kit::MaterialList materials = StreamReadChunk(stream, kChunkMaterialList, StreamReadMaterialList);

    // Kept aside because Finish may return another geometry. It also provides the box for older
    // collision data, which has none: centre 1, 2, 3 with radius 5 gives corners -4, -3, -2 and 6,
    // 7, 8.
    const kit::Sphere sphere = geometry->GetBoundingSphere();
    CMeshExtension meshes(stream, geometry, head.format, materials.size());
    const auto readSkin = [&](uint32_t) {
        // A native geometry was created without vertices, so its skin is passed over here and not
        // attached.
        if (head.IsNative()) {
            SkipNativeSkin(stream);
        } else if (auto skin = ReadSkin(stream, head.vertexCount)) {
            // The skin was read for this vertex count.
            (void)geometry->SetSkin(std::move(skin));
        }
    };
    StreamReadExtension(stream, {meshes.BinMeshPlugin(),
                                 meshes.NativeDataPlugin(),
                                 meshes.CollisionPlugin({sphere.centre - sphere.radius, sphere.centre + sphere.radius}),
                                 {kPluginSkin, readSkin}});
    geometry = meshes.Finish();
    if (!geometry) return nullptr;
    geometry->SetBoundingSphere(sphere);
    geometry->GetMaterials() = std::move(materials);
    return geometry;
}

void StreamWriteGeometry(CByteWriter& stream, const kit::CGeometry& geometry) {
    const CChunkScope chunk(stream, kChunkGeometry);
    WriteGeometryStruct(stream, geometry);
    StreamWriteMaterialList(stream, geometry.GetMaterials());

    // Declared after the chunk's scope and therefore closed before it, which keeps the extension
    // inside the geometry chunk.
    const CChunkScope extension(stream, kChunkExtension);
    WriteBinMesh(stream, geometry);
    WriteSkin(stream, geometry.GetSkin().get());
    WriteCollisionData(stream, geometry.GetTriangleTree().get());
}

}  // namespace ormo
