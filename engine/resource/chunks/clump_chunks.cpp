/*
 * Builds a model from its clump chunk and writes back the part of an atomic that sits in its
 * extension. StreamReadClump reads the counts, then the frame and geometry lists, and only then
 * the atomics, lights and cameras, because these refer to the lists by index. Readers signal
 * trouble by failing the shared stream, which ends the loops and makes the last extension read
 * turn the whole clump into null. Geometries and frames are shared pointers, so several atomics
 * may hold the same one.
 */
#include "engine/resource/chunks/clump_chunks.h"

#include <algorithm>

#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/geometry_chunks.h"
#include "engine/resource/chunks/particle_chunks.h"
#include "engine/resource/chunks/skin_chunks.h"
#include "engine/resource/chunks/surface_chunks.h"
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/frame.h"
#include "platform/kit/geometry.h"
#include "platform/kit/light.h"

namespace ormo {
namespace {

// The matrix takes 48 bytes, the parent index 4 and the matrix flags 4.
constexpr size_t kFrameRecordSize = 56;
constexpr int kMaxFrameDepth = 1024;  // Frame trees are walked recursively.
constexpr uint32_t kAtomicFlagsMask = 0xFF;
// Skipped on reading and written as zeros, so that the fields after them keep their places.
constexpr size_t kLodRunTimeBytes = 12;
constexpr int32_t kNoOwnLevel = -1;

constexpr kit::LightType kLightTypes[] = {kit::LightType::kDirectional, kit::LightType::kAmbient,
                                          kit::LightType::kPoint, kit::LightType::kSpot, kit::LightType::kSoftSpot};

/// The list's entry at an index from the file; one outside the list fails the stream.
template <class T>
std::shared_ptr<T> Pick(CByteReader& stream, const std::vector<std::shared_ptr<T>>& list, uint32_t index) {
    // The index is unsigned, so a stored -1 becomes 4294967295 and is refused. With an empty list
    // every index is refused.
    if (index >= list.size()) return StreamFail(stream);
    return list[index];
}

std::shared_ptr<kit::CGeometry> FindAndReadGeometry(CByteReader& stream) {
    return StreamReadChunk(stream, kChunkGeometry, StreamReadGeometry);
}

// The atomic must have its geometry by now, because its own level takes that one and brings no
// chunk. The record is a copy of the struct's body, which leaves the stream at the geometry chunks
// behind it, so presence words and geometries can be read in turn. With own level 0 and presence
// words 1, 1, 0, a single geometry chunk follows, for level 1.
bool ReadLevelsOfDetail(CByteReader& stream, kit::CAtomic& atomic) {
    kit::LevelsOfDetail& lods = atomic.EditLods();
    CRecord record(stream);
    record.Skip(kLodRunTimeBytes);
    lods.range = record.ReadOr(kit::LevelsOfDetail::kNotSet);
    lods.scale = record.ReadOr(kit::LevelsOfDetail::kNotSet);
    const int32_t ownLevel = record.ReadOr(kNoOwnLevel);
    // This bounds the own level to -1 up to kCount - 1, where -1 means that no level is the
    // atomic's geometry.
    if (ownLevel < kNoOwnLevel || ownLevel >= kit::LevelsOfDetail::kCount) return StreamFail(stream);

    for (int32_t level = 0; level < kit::LevelsOfDetail::kCount; ++level) {
        // A record that ends early reads as zero here, so the levels it lacks count as absent.
        const bool present = record.ReadU32() != 0;
        if (level == ownLevel) {
            lods.geometries[level] = atomic.GetGeometry();
        } else if (present) {
            lods.geometries[level] = FindAndReadGeometry(stream);
        }
    }
    return true;
}

void WriteLevelsOfDetail(CByteWriter& stream, const kit::CAtomic& atomic) {
    const kit::LevelsOfDetail* lods = atomic.GetLods();
    if (!lods) return;
    const auto& levels = lods->geometries;
    // Found by pointer. If a later level holds the same geometry again, it is written as a chunk
    // of its own and comes back as a separate object.
    const auto own = std::ranges::find(levels, atomic.GetGeometry());

    // The inner braces end the struct before the geometries are written, which makes them its
    // siblings inside this sub-chunk, where the reader looks for them.
    const CChunkScope part(stream, kPluginLevelOfDetail);
    {
        const CChunkScope record(stream, kChunkStruct);
        stream.WriteZeros(kLodRunTimeBytes);
        stream.WriteFloat(lods->range);
        stream.WriteFloat(lods->scale);
        stream.WriteI32(own != levels.end() ? static_cast<int32_t>(own - levels.begin()) : kNoOwnLevel);
        for (const auto& geometry : levels) stream.WriteU32(geometry != nullptr);
    }
    for (auto level = levels.begin(); level != levels.end(); ++level) {
        if (*level && level != own) StreamWriteGeometry(stream, **level);
    }
}

bool ReadAtomicExtension(CByteReader& stream, kit::CAtomic& atomic) {
    // A skin that the geometry already has wins over the atomic's. Atomics may share a geometry,
    // so the first of them to bring a skin sets it for the others too.
    const auto readOldSkin = [&](uint32_t) {
        kit::CGeometry& geometry = *atomic.GetGeometry();
        if (geometry.GetSkin()) return;
        // The skin was read for this vertex count.
        if (auto skin = ReadAtomicSkin(stream, geometry.GetVertexCount())) (void)geometry.SetSkin(std::move(skin));
    };
    return StreamReadExtension(stream, {RightsPlugin(stream, atomic.surface.rights),
                                        LightMapPlugin(stream, atomic.surface),
                                        EffectsSwitchPlugin(stream, atomic.surface),
                                        {kPluginLevelOfDetail, [&](uint32_t) { ReadLevelsOfDetail(stream, atomic); }},
                                        {kPluginSkin, readOldSkin},
                                        {kPluginParticles, [&](uint32_t) { ReadEmitters(stream, atomic); }}});
}

/// A light or a camera, which follows a struct chunk that holds the index of its frame.
template <class T>
std::shared_ptr<T> ReadPlaced(CByteReader& stream, const FrameList& frames, ChunkType type,
                              std::shared_ptr<T> (*read)(CByteReader&)) {
    // An atomic may go without a frame when the list is empty, but here an empty list fails the
    // stream. After a bad index the object can't be read either, so nothing is placed on a null
    // frame.
    auto frame = Pick(stream, frames, CRecord(stream).ReadU32());
    auto object = StreamReadChunk(stream, type, read);
    if (object) object->SetFrame(std::move(frame));
    return object;
}

}  // namespace

// Takes two passes, since the records of all frames come first and their extensions follow in the
// same order. Parents of -1, 0, 0, 1 give depths of 0, 1, 1, 2.
FrameList StreamReadFrameList(CByteReader& stream) {
    StreamFindChunk(stream, kChunkStruct);
    const uint32_t count = stream.ReadU32();
    // The count is checked against the bytes left before anything is allocated for it.
    FrameList frames(stream.CanHold(count, kFrameRecordSize) ? count : 0);
    std::vector<int> depths(frames.size());
    for (int32_t index = 0; index < std::ssize(frames); ++index) {
        frames[index] = std::make_shared<kit::CFrame>();
        frames[index]->SetMatrix(ReadMatrixRows(stream));
        const int32_t parent = stream.ReadI32();
        stream.Skip(sizeof(uint32_t));  // Matrix flags.
        if (parent <= kNoParentFrame) continue;
        // A parent has to come before its child. That rules out cycles and a frame that is its own
        // parent, and means the parent's depth is already final. A parent at depth 1023 may still
        // have children, one at 1024 may not.
        if (parent >= index || depths[parent] >= kMaxFrameDepth) {
            StreamFail(stream);
            return {};
        }
        depths[index] = depths[parent] + 1;
        frames[parent]->AddChild(frames[index]);
    }
    for (const auto& frame : frames) {
        StreamReadExtension(stream, {{kPluginHierarchy, [&](uint32_t) { ReadHierarchy(stream, *frame); }}});
    }
    return StreamCheck(stream) ? frames : FrameList{};
}

GeometryList StreamReadGeometryList(CByteReader& stream) {
    GeometryList geometries;
    // The list grows as geometries arrive, so a wrong count reserves no memory. A count of zero or
    // less gives an empty list, which tells StreamReadAtomic to look for a geometry inside each
    // atomic.
    for (int32_t remaining = CRecord(stream).ReadI32(); remaining > 0; --remaining) {
        // One unreadable geometry drops the whole list, because a gap would shift the indices that
        // atomics use.
        if (!geometries.emplace_back(FindAndReadGeometry(stream))) return {};
    }
    return geometries;
}

std::shared_ptr<kit::CAtomic> StreamReadAtomic(CByteReader& stream, const FrameList& frames,
                                               const GeometryList& geometries) {
    CRecord record(stream);
    const uint32_t frameIndex = record.ReadU32();
    const uint32_t geometryIndex = record.ReadU32();

    auto atomic = std::make_shared<kit::CAtomic>();
    atomic->SetFlags(record.ReadU32() & kAtomicFlagsMask);
    if (!frames.empty()) atomic->SetFrame(Pick(stream, frames, frameIndex));
    // The geometry is set before the extension is read, as the plug-ins for levels of detail and
    // old skins work on it. If either index was bad, the stream has failed by now and the atomic
    // is dropped below.
    atomic->SetGeometry(geometries.empty() ? FindAndReadGeometry(stream) : Pick(stream, geometries, geometryIndex));
    return ReadAtomicExtension(stream, *atomic) ? atomic : nullptr;
}

// No skin is written here, because StreamWriteGeometry puts it in the geometry's own extension.
void WriteAtomicExtension(CByteWriter& stream, const kit::CAtomic& atomic) {
    const CChunkScope extension(stream, kChunkExtension);
    WriteSurface(stream, atomic.surface);
    WriteLevelsOfDetail(stream, atomic);
    WriteEmitters(stream, atomic);
}

std::shared_ptr<kit::CLight> StreamReadLight(CByteReader& stream) {
    CRecord record(stream);
    const float radius = record.ReadFloat();
    const kit::Vec3 color = ReadVec3(record);
    // Stored with its sign turned: -0.5 in the file becomes a cosine of 0.5.
    const float negatedConeCosine = record.ReadFloat();
    // Of the 16 bits only the low byte is kept. The type follows in the next 16, so the order of
    // these two reads matters.
    const auto flags = static_cast<uint8_t>(record.ReadU16());
    const auto type = static_cast<kit::LightType>(record.ReadU16());
    if (std::ranges::find(kLightTypes, type) == std::end(kLightTypes)) return StreamFail(stream);

    auto light = std::make_shared<kit::CLight>(type);
    light->radius = radius;
    light->color = kit::Vec4(color, 1.0f);
    light->coneCosine = -negatedConeCosine;
    light->flags = flags;
    return StreamReadExtension(stream) ? light : nullptr;
}

std::shared_ptr<kit::CCamera> StreamReadCamera(CByteReader& stream) {
    CRecord record(stream);
    auto camera = std::make_shared<kit::CCamera>();
    kit::Lens& lens = camera->lens;
    // Braced lists are evaluated from left to right, which keeps these reads in file order.
    lens.viewWindow = {record.ReadFloat(), record.ReadFloat()};
    lens.viewOffset = {record.ReadFloat(), record.ReadFloat()};
    lens.nearClip = record.ReadFloat();
    lens.farClip = record.ReadFloat();
    lens.fogDistance = record.ReadFloat();
    // Any value other than parallel, unknown ones included, gives a perspective camera.
    const bool parallel = static_cast<kit::Projection>(record.ReadI32()) == kit::Projection::kParallel;
    lens.projection = parallel ? kit::Projection::kParallel : kit::Projection::kPerspective;
    return StreamReadExtension(stream) ? camera : nullptr;
}

std::shared_ptr<kit::CClump> StreamReadClump(CByteReader& stream) {
    // The three counts are there whatever size their struct declares.
    StreamFindChunk(stream, kChunkStruct);
    const int32_t atomicCount = stream.ReadI32();
    const int32_t lightCount = stream.ReadI32();
    const int32_t cameraCount = stream.ReadI32();
    const FrameList frames = StreamReadChunk(stream, kChunkFrameList, StreamReadFrameList);
    const GeometryList geometries = StreamReadChunk(stream, kChunkGeometryList, StreamReadGeometryList);

    // The first frame can have no parent, since a parent must come before its child, so it is a
    // root. Without frames the clump gets a new one.
    auto clump = std::make_shared<kit::CClump>(frames.empty() ? std::make_shared<kit::CFrame>() : frames.front());
    const auto readAtomic = [&](CByteReader& body) { return StreamReadAtomic(body, frames, geometries); };
    // The check of the stream ends the loop early when a count is larger than what the file holds.
    // A negative count reads nothing.
    for (int32_t i = 0; i < atomicCount && stream.IsOk(); ++i) {
        if (auto atomic = StreamReadChunk(stream, kChunkAtomic, readAtomic)) clump->AddAtomic(std::move(atomic));
    }
    for (int32_t i = 0; i < lightCount && stream.IsOk(); ++i) {
        if (auto light = ReadPlaced(stream, frames, kChunkLight, StreamReadLight)) clump->AddLight(std::move(light));
    }
    for (int32_t i = 0; i < cameraCount && stream.IsOk(); ++i) {
        if (auto camera = ReadPlaced(stream, frames, kChunkCamera, StreamReadCamera))
            clump->AddCamera(std::move(camera));
    }
    return StreamReadExtension(stream) ? clump : nullptr;
}

}  // namespace ormo
