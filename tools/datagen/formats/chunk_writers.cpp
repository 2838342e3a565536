/*
 * Serialises clumps, worlds and texture-coordinate animations as nested chunks, where a
 * CChunkScope's lifetime marks a chunk's extent. Objects refer to one another by index, so
 * StreamWriteClump() first lists the frames and geometries, then looks up each atomic, light and
 * camera in those lists. StreamWriteWorld() writes totals and materials, then follows the tree of
 * planes down to the sectors. The order of the writes is the format itself: moving one changes
 * what a reader gets.
 */
#include "tools/datagen/formats/chunk_writers.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/chunks/animation_chunks.h"
#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/clump_chunks.h"
#include "engine/resource/chunks/collision_chunks.h"
#include "engine/resource/chunks/geometry_chunks.h"
#include "engine/resource/chunks/material_chunks.h"
#include "engine/resource/chunks/mesh_extension.h"
#include "engine/resource/chunks/skin_chunks.h"
#include "engine/resource/chunks/surface_chunks.h"
#include "engine/resource/chunks/world_chunks.h"
#include "platform/kit/anim/uv_animation.h"
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/light.h"
#include "platform/kit/world.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

using namespace ormo;

/// A struct chunk of 32-bit words.
void WriteWords(CByteWriter& stream, std::initializer_list<size_t> words) {
    // Each word is cut to 32 bits, so callers must pass counts, indices and flags that fit.
    const CChunkScope record(stream, kChunkStruct);
    for (const size_t word : words) stream.WriteU32(word);
}

template <class T>
size_t IndexOf(const std::vector<std::shared_ptr<T>>& list, const T* entry) {
    // Finds the same object, not an equal one.
    const auto found = std::ranges::find(list, entry, &std::shared_ptr<T>::get);
    Require(found != list.end(), "something in a clump hangs on a frame outside it");
    return found - list.begin();
}

// Lists a parent before its children, so a parent's index is lower than theirs. A root A with
// children B and D, where B has a child C, gives A, B, C, D.
void CollectFrames(const std::shared_ptr<kit::CFrame>& frame, FrameList& frames) {
    frames.push_back(frame);
    for (const auto& child : frame->GetChildren()) CollectFrames(child, frames);
}

void WriteFrameList(CByteWriter& stream, const FrameList& frames) {
    const CChunkScope chunk(stream, kChunkFrameList);
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteU32(frames.size());
        for (const auto& frame : frames) {
            WriteMatrixRows(stream, frame->GetMatrix());
            // The first frame is the clump's own and is written as a root, whatever it may hang on
            // outside the clump.
            stream.WriteI32(frame == frames.front() ? kNoParentFrame : IndexOf(frames, frame->GetParent()));
            stream.WriteU32(0);  // Matrix flags.
        }
    }
    // The extensions come after the whole struct, one for each frame in the same order, which is
    // how they are matched.
    for (const auto& frame : frames) {
        const CChunkScope extension(stream, kChunkExtension);
        WriteHierarchy(stream, *frame);
    }
}

GeometryList WriteGeometryList(CByteWriter& stream, const kit::CClump& clump) {
    GeometryList geometries;
    for (const auto& atomic : clump.GetAtomics()) {
        // A shared geometry is stored once, in the order of first use. Atomics with geometries G,
        // H, G give a list of two and the indices 0, 1, 0.
        if (std::ranges::count(geometries, atomic->GetGeometry()) == 0) geometries.push_back(atomic->GetGeometry());
    }
    const CChunkScope chunk(stream, kChunkGeometryList);
    WriteWords(stream, {geometries.size()});
    for (const auto& geometry : geometries) StreamWriteGeometry(stream, *geometry);
    return geometries;
}

void WriteLight(CByteWriter& stream, const kit::CLight& light) {
    const CChunkScope chunk(stream, kChunkLight);
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteFloat(light.radius);
        WriteVec3(stream, kit::Vec3(light.color));
        // The cosine is stored with its sign turned, so a reader has to turn it back.
        stream.WriteFloat(-light.coneCosine);
        // Flags and type are 16 bits each and fill one word together.
        stream.WriteU16(light.flags);
        stream.WriteU16(static_cast<uint16_t>(light.GetType()));
    }
    StreamWriteEmptyExtension(stream);
}

// The camera's frame isn't part of this chunk; the caller writes its index just before.
void WriteCamera(CByteWriter& stream, const kit::Lens& lens) {
    const CChunkScope chunk(stream, kChunkCamera);
    {
        const CChunkScope record(stream, kChunkStruct);
        for (const float value : {lens.viewWindow.x, lens.viewWindow.y, lens.viewOffset.x, lens.viewOffset.y,
                                  lens.nearClip, lens.farClip, lens.fogDistance}) {
            stream.WriteFloat(value);
        }
        stream.WriteI32(static_cast<int32_t>(lens.projection));
    }
    StreamWriteEmptyExtension(stream);
}

void WritePackedNormal(CByteWriter& stream, const kit::Vec3& normal) {
    // The fourth component only fills up a 32-bit word.
    for (const float component : {normal.x, normal.y, normal.z, 0.0f}) {
        // Clamped because a signed byte ends at 127: a product of 128 would otherwise wrap round
        // to -128.
        stream.Write<int8_t>(std::clamp<long>(std::lround(component * kPackedNormalScale), INT8_MIN, INT8_MAX));
    }
}

void WriteAtomicSector(CByteWriter& stream, const kit::WorldSector& sector) {
    const kit::CGeometry& geometry = *sector.geometry;
    const CChunkScope chunk(stream, kChunkAtomicSector);
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteU32(0);  // The triangles index the world's materials from the start.
        // The counts precede the arrays, which carry no lengths of their own here.
        stream.WriteI32(geometry.GetTriangleCount());
        stream.WriteI32(geometry.GetVertexCount());
        WriteBox(stream, sector.bounds);
        stream.WriteZeros(2 * sizeof(uint32_t));  // Reserved.
        WriteFields<float>(stream, geometry.GetPositions());
        // Writes nothing for a geometry without normals.
        for (const kit::Vec3& normal : geometry.GetNormals()) WritePackedNormal(stream, normal);
        WriteColorsAndTexCoords(stream, geometry);
        // Indices have 16 bits and count from the sector's own first vertex, so the vertices of
        // one sector must stay within that range.
        WriteFields<uint16_t>(stream, geometry.GetTriangles());
    }
    const CChunkScope extension(stream, kChunkExtension);
    WriteBinMesh(stream, geometry);
    WriteCollisionData(stream, geometry.GetTriangleTree().get());
    WriteSurface(stream, sector.surface);
}

void WriteSectorTree(CByteWriter& stream, const kit::CWorld& world, kit::WorldNode node) {
    // A node's index points into the sectors or the planes, depending on this flag, so it must be
    // tested before the index is used.
    if (node.isSector) return WriteAtomicSector(stream, world.GetSectors()[node.index]);

    const kit::WorldPlane& plane = world.GetPlanes()[node.index];
    const CChunkScope chunk(stream, kChunkPlaneSector);
    {
        const CChunkScope record(stream, kChunkStruct);
        // The axis is stored as a byte offset into a vector of floats: axis 2 becomes 8.
        stream.WriteU32(plane.axis * sizeof(float));
        stream.WriteFloat(plane.value);
        // These flags tell a reader which kind of chunk to expect for each child, in the order in
        // which they follow.
        stream.WriteU32(plane.left.isSector);
        stream.WriteU32(plane.right.isSector);
        stream.WriteFloat(plane.leftValue);
        stream.WriteFloat(plane.rightValue);
    }
    // Both children are written while the plane's chunk is still open, so they nest inside it. The
    // recursion goes as deep as the tree.
    WriteSectorTree(stream, world, plane.left);
    WriteSectorTree(stream, world, plane.right);
}

void WriteWorldStruct(CByteWriter& stream, const kit::CWorld& world) {
    uint32_t triangleCount = 0;
    uint32_t vertexCount = 0;
    // The totals stand ahead of the sectors in the stream, so they are summed in a pass of their
    // own.
    for (const kit::WorldSector& sector : world.GetSectors()) {
        triangleCount += sector.geometry->GetTriangleCount();
        vertexCount += sector.geometry->GetVertexCount();
    }

    const CChunkScope record(stream, kChunkStruct);
    // True when the whole world is a single sector; the tree then starts with a sector instead of
    // a plane.
    stream.WriteU32(world.GetRoot().isSector);
    WriteVec3(stream, -world.origin);
    stream.WriteU32(triangleCount);
    stream.WriteU32(vertexCount);
    stream.WriteU32(world.GetPlanes().size());
    stream.WriteU32(world.GetSectors().size());
    stream.WriteU32(0);  // There are no collision sectors.
    // The native flag is taken out because the sectors' arrays are written out field by field.
    stream.WriteU32(world.format & ~kit::kGeometryNative);
    WriteVec3(stream, world.bounds.max);
    WriteVec3(stream, world.bounds.min);
}

}  // namespace

void StreamWriteClump(CByteWriter& stream, const kit::CClump& clump) {
    const CChunkScope chunk(stream, kChunkClump);
    // The counts tell a reader how many atomics, lights and cameras follow the lists.
    WriteWords(stream, {clump.GetAtomics().size(), clump.GetLights().size(), clump.GetCameras().size()});
    FrameList frames;
    // Starts at the clump's own frame. Whatever the clump holds must hang on a frame found here,
    // or IndexOf() refuses it.
    CollectFrames(clump.GetFrame(), frames);
    WriteFrameList(stream, frames);
    const GeometryList geometries = WriteGeometryList(stream, clump);

    for (const auto& atomic : clump.GetAtomics()) {
        const CChunkScope atomicChunk(stream, kChunkAtomic);
        WriteWords(stream, {IndexOf(frames, atomic->GetFrame().get()), IndexOf(geometries, atomic->GetGeometry().get()),
                            atomic->GetFlags(), 0});
        WriteAtomicExtension(stream, *atomic);
    }
    for (const auto& light : clump.GetLights()) {
        // The frame's index goes in a struct of its own ahead of the light, so the two must stay
        // together.
        WriteWords(stream, {IndexOf(frames, light->GetFrame().get())});
        WriteLight(stream, *light);
    }
    for (const auto& camera : clump.GetCameras()) {
        WriteWords(stream, {IndexOf(frames, camera->GetFrame().get())});
        WriteCamera(stream, camera->lens);
    }
    StreamWriteEmptyExtension(stream);
}

void StreamWriteWorld(CByteWriter& stream, const kit::CWorld& world) {
    const CChunkScope chunk(stream, kChunkWorld);
    WriteWorldStruct(stream, world);
    // Ahead of the sectors, whose triangles refer to these materials by index.
    StreamWriteMaterialList(stream, world.GetMaterials());
    WriteSectorTree(stream, world, world.GetRoot());

    const CChunkScope extension(stream, kChunkExtension);
    WriteRights(stream, world.rights);
    // Passed as a list of one word. Without a value, nothing is written in its place.
    if (world.lightMapValue) WriteLightMapWords(stream, {&*world.lightMapValue, 1});
}

void StreamWriteUVAnimDictionary(CByteWriter& stream, const kit::CUvAnimDictionary& dictionary) {
    const CChunkScope chunk(stream, kChunkUvAnimDictionary);
    WriteWords(stream, {dictionary.GetAnimations().size()});
    for (const auto& animation : dictionary.GetAnimations()) StreamWriteUvAnimation(stream, *animation);
}

}  // namespace datagen
