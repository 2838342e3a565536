/*
 * Feeds the chunk readers with bytes laid out by hand and checks the objects, refusals and errors
 * that come back. Builders such as Chunk, Struct and Extension wrap fields in headers, so changing
 * one field turns a good chunk into a bad one. Read steps over the outer header, runs a reader and
 * insists that the stream is used up. The stream error is shared state, so it is fetched once
 * beforehand to clear it where a test depends on it. Clumps and texture dictionaries are also
 * written out and read again, with the same expectations for both results.
 */
#include <gmock/gmock.h>

#include "engine/resource/chunks/animation_chunks.h"
#include "engine/resource/chunks/chunk_fields.h"
#include "engine/resource/chunks/clump_chunks.h"
#include "engine/resource/chunks/geometry_chunks.h"
#include "engine/resource/chunks/material_chunks.h"
#include "engine/resource/chunks/native_texture.h"
#include "engine/resource/chunks/texture_chunks.h"
#include "engine/resource/chunks/world_chunks.h"
#include "platform/kit/anim/animation.h"
#include "platform/kit/anim/uv_animation.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/image.h"
#include "platform/kit/light.h"
#include "platform/kit/particles/emitter.h"
#include "platform/kit/query/triangle_tree.h"
#include "platform/kit/raster.h"
#include "platform/kit/skin.h"
#include "platform/kit/texture.h"
#include "platform/kit/world.h"
#include "tests/engine/resource/hand_laid.h"
#include "tests/support/platform/broken_contract.h"
#include "tools/datagen/formats/chunk_writers.h"
#include "tools/datagen/formats/textures.h"

namespace ormo {
namespace {

using namespace test;
using testing::ElementsAre;

constexpr uint32_t kStamp = 0x1C020037;
constexpr uint32_t kOldTriangleStamp = 0x1801FFFF;  // Version 0x36001.
// On disk the four shorts are the second vertex, the first, the material and the third, so this is
// triangle 0, 1, 2 with material 1.
const Bytes kTriangle = Shorts({1, 0, 1, 2});

/// What `read` makes of the chunk; when it succeeds it must have taken exactly all of it.
auto Read(auto read, const Bytes& chunk) {
    // Asking for the error also clears it, so a failure left by an earlier read isn't taken for
    // this one's.
    GetStreamError();
    CByteReader stream(chunk);
    stream.Skip(kChunkHeaderSize);
    auto result = read(stream);
    // This runs for refused chunks too, so a reader that gives up must also leave nothing in the
    // stream.
    EXPECT_EQ(stream.GetRemaining(), 0u);
    return result;
}

TEST(ChunkStream, AcceptsOnlyTheVersionWindow) {
    // The window includes 0x35000 and 0x37002, and the two refused versions lie just outside it.
    // 0x350 is a short form of stamp: shifted left by eight bits it is version 0x35000, and it has
    // no build number.
    const struct {
        uint32_t stamp, version, build;
        bool accepted;
    } kCases[] = {{kStamp, 0x37002, 0x37, true},
                  {0x350, 0x35000, 0, true},
                  {0x1C030037, 0x37003, 0x37, false},
                  {0x13FF0001, 0x34F3F, 1, false}};
    for (const auto& [stamp, version, build, accepted] : kCases) {
        // The chunk in front has another type and stamp 0. The search for type 3 has to step over
        // it without judging its version.
        const Bytes file = Fields(StampedChunk(0x99, 0, 1, 2), StampedChunk(3, stamp));
        CByteReader stream(file);
        CByteReader last{std::span(file).last(kChunkHeaderSize)};
        const auto header = StreamReadChunkHeader(last);
        EXPECT_EQ(header->version, version);
        EXPECT_EQ(header->build, build);
        GetStreamError();
        EXPECT_EQ(StreamFindChunk(stream, 3).has_value(), accepted);
        EXPECT_EQ(GetStreamError().code, accepted ? kErrorNone : kErrorBadVersion);
    }
}

TEST(NativeTextureChunk, IsWrittenOnlyForATextureWithARaster) {
    CByteWriter stream;
    EXPECT_BROKEN_CONTRACT(StreamWriteNativeTexture(stream, kit::CTexture(nullptr, "bare")),
                           "texture \"bare\" has no raster");
}

TEST(ChunkStream, ReadsAndWritesStrings) {
    CByteWriter written;
    for (const char* text : {"abc", "abcd", ""}) StreamWriteString(written, text);
    // A string is stored with its terminator and padded to four bytes: abcd needs five and takes
    // 8, and an empty string still takes 4.
    EXPECT_EQ(written.TakeBytes(), Fields(Chunk(2, Name("abc", 4)), Chunk(2, Name("abcd", 8)), Chunk(2, 0)));

    // The leading struct is stepped over, type 0x13 holds 16-bit characters, and the last header
    // promises 8 bytes where only 4 follow.
    const Bytes file =
        Fields(Struct(1), Chunk(0x13, Shorts({'a', 'b', 0, 0})), Chunk(2, Name("full", 4)), 2, 8, kStamp, 0);
    CByteReader stream(file);
    EXPECT_EQ(StreamReadString(stream), "ab");
    EXPECT_EQ(StreamReadString(stream), "full");  // Without a terminator.
    GetStreamError();
    EXPECT_EQ(StreamReadString(stream), "");
    EXPECT_FALSE(StreamCheck(stream));
    EXPECT_EQ(GetStreamError(), (StreamError{kPluginCore, kErrorEndOfStream}));
}

TEST(ChunkStream, MakesAMatrixOrthonormalOnlyWhenItIsMarkedSo) {
    for (const bool marked : {false, true}) {
        CByteWriter written;
        StreamWriteMatrix(written, kit::Scaling(kit::Vec3(2)), false);
        Bytes chunk = written.TakeBytes();
        ASSERT_EQ(chunk.size(), kChunkHeaderSize + 64);
        // The flags are the last word, and this changes its low byte: 3 marks the matrix as
        // orthonormal and 1 doesn't. Normalising turns the scale of 2 into 1.
        chunk[chunk.size() - 4] = marked ? 3 : 1;
        EXPECT_FLOAT_EQ(Read(StreamReadMatrix, chunk)[1].y, marked ? 1 : 2);
    }
}

TEST(MaterialChunk, ToleratesOddRecordsAndUnknownOrOverstatedExtensions) {
    // This record ends after its flags and colour, and the diffuse value that it lacks reads as 0.
    // The record further down is hundreds of bytes too long, and the surplus is ignored.
    const auto shortRecord = Read(StreamReadMaterial, Chunk(7, Struct(0, Bytes{1, 2, 3, 4}), Extension()));
    EXPECT_EQ(shortRecord->color, (kit::Color{1, 2, 3, 4}));
    EXPECT_EQ(shortRecord->diffuse, 0);
    EXPECT_EQ(Read(StreamReadMaterial, Chunk(7, Struct(Zeros(24), 0.5, Bytes(500, 0xFF)), Extension()))->diffuse, 0.5f);

    // The effects declare four bytes that aren't there, and the animations have four more than they need. The
    // extension counts the four, which the material holds after it.
    const Bytes effects = Fields(3, 1, 0.25, 0, 1, TextureChunk("missing"), 2, 0.75, 1, 0);
    // The unknown chunk 0x777 comes first, so the rest is reached only by stepping over it. The 5
    // in 0x135 has bits 0 and 2 set: the two names go to slots 0 and 2, and slot 1 stays empty.
    const Bytes parts = Fields(Chunk(0x777, 1, 2), 0x120, effects.size() + 4, kStamp, effects,
                               Chunk(0x135, Struct(5, Name("flow"), Name("spin")), 0), Chunk(0x1F, 0x116));
    // The size counts four bytes more than the parts have. They are missing when the material ends
    // here, and present once a further word follows.
    const Bytes overstated = Fields(3, parts.size() + 4, kStamp, parts);
    EXPECT_FALSE(Read(StreamReadMaterial, Chunk(7, Struct(Zeros(28)), overstated))) << "past the end of the file";
    EXPECT_THAT(TakeChunkDamage(), testing::StartsWith("its extension chunk (0x3)"));
    GetStreamError();
    const Bytes held = Chunk(7, Struct(Zeros(28)), overstated, 0);
    // The stream is read by hand because Read would object to the four bytes left over.
    CByteReader stream(held);
    stream.Skip(kChunkHeaderSize);
    const auto material = StreamReadMaterial(stream);
    ASSERT_TRUE(material);
    EXPECT_EQ(stream.GetRemaining(), 4u) << "the four that the effects declared and never wrote";
    EXPECT_EQ(GetStreamError().code, kErrorNone);
    EXPECT_EQ(material->effect, kit::MaterialEffect::kBumpEnvironment);
    EXPECT_EQ(material->bump.coefficient, 0.25f);
    EXPECT_EQ(material->environment.coefficient, 0.75f);
    EXPECT_EQ(material->uvAnimator->GetAnimation(2)->GetName(), "spin");
    EXPECT_FALSE(material->uvAnimator->GetAnimation(1));
    EXPECT_EQ(material->rights.pluginId, 0x116u);
}

TEST(GeometryChunk, UnswapsTrianglesAndSharesMaterials) {
    const auto geometry = Read(StreamReadGeometry, TriangleGeometry(kTriangle));
    ASSERT_TRUE(geometry);
    EXPECT_THAT(geometry->GetTriangles()[0].vertices, ElementsAre(0, 1, 2));
    EXPECT_EQ(geometry->GetTriangles()[0].material, 1);
    EXPECT_EQ(geometry->GetPositions()[2], kit::Vec3(0, 1, 0));
    EXPECT_EQ(geometry->GetBoundingSphere().radius, 4);
    // The second slot refers back to the first, so both must hold the same object and not two
    // equal ones.
    EXPECT_EQ(geometry->GetMaterials()[0], geometry->GetMaterials()[1]);
    EXPECT_EQ(geometry->GetMaterials()[0]->color, (kit::Color{10, 20, 30, 40}));
}

TEST(GeometryChunk, TurnsNativeBuffersIntoPlainGeometry) {
    const auto geometry = Read(StreamReadGeometry, NativeGeometryChunk());
    ASSERT_TRUE(geometry);
    ASSERT_EQ(geometry->GetTriangleCount(), 1);
    EXPECT_THAT(geometry->GetTriangles()[0].vertices, ElementsAre(2, 1, 3));  // Second in its strip, so turned round.
    EXPECT_EQ(geometry->GetTriangles()[0].material, 1);
    EXPECT_EQ(geometry->GetPositions()[3], kit::Vec3(3, 0, 0));
    EXPECT_EQ(geometry->GetPrelight()[0], (kit::Color{0x10, 0x20, 0x30, 0x80}));
    EXPECT_EQ(geometry->GetTexCoords()[2], kit::Vec2(0.5f, 1));
    EXPECT_EQ(geometry->GetBoundingSphere().radius, 9);
}

TEST(GeometryChunk, ReadsBothCollisionLayouts) {
    // The first byte is four times the axis, plus 1 for the left side, so 5 and 4 both give axis
    // 1.
    const Bytes split = Fields(Bytes{5, 0}, Shorts({0}), 0.25, Bytes{4, 1}, Shorts({0}), 0.75);
    const Bytes current =
        Chunk(0x11D, 0x37002, Chunk(0x2C, Struct(1, -3.0, -2.0, -1.0, 5.0, 6.0, 7.0, 1, 1, split, Shorts({0}))));
    for (const Bytes& collision : {current, OldCollision()}) {
        const auto geometry = Read(StreamReadGeometry, TriangleGeometry(kTriangle, collision));
        ASSERT_TRUE(geometry && geometry->GetTriangleTree());
        const auto& [left, right] = geometry->GetTriangleTree()->GetSplits()[0];
        EXPECT_EQ(std::tuple(left.axis, left.content, left.value), std::tuple(1, 0, 0.25f));
        EXPECT_EQ(std::tuple(right.axis, right.content, right.value), std::tuple(1, 1, 0.75f));
        EXPECT_EQ(geometry->GetTriangleTree()->GetBounds().max, kit::Vec3(5, 6, 7));
    }

    // A leaf that is too large costs only the tree: the geometry is still read, and the error
    // tells why the tree is missing.
    EXPECT_FALSE(Read(StreamReadGeometry, TriangleGeometry(kTriangle, OldCollision(240)))->GetTriangleTree());
    EXPECT_EQ(GetStreamError(), (StreamError{kPluginCollision, kErrorLeafTooLarge}));
}

/// Every vertex has three quarters of `bone`, a quarter of bone 0, and nothing of a bone that doesn't exist.
Bytes SkinWeights(uint8_t bone) {
    // Bone 200 is far beyond the bones there are, but its weight is 0, so it must neither cause a
    // refusal nor count as used.
    const Bytes bones{0, bone, 200, 0};
    const Bytes weights = Fields(0.25, 0.75, 0.0, 0.0);
    return Fields(bones, bones, bones, weights, weights, weights);
}
// The fourth number of each row is filler that the reader has to leave out. The expected matrix is
// a pure shift by (7, 8, 9).
const Bytes kBoneMatrix = Fields(1.0, 0.0, 0.0, 3, 0.0, 1.0, 0.0, -1, 0.0, 0.0, 1.0, -1, 7.0, 8.0, 9.0, -1);

// Two bones, both used, with at most two weights a vertex. The used ones are listed as 1, 0 and
// expected back in ascending order. Passing 2 names a bone one past the last.
Bytes Skin(uint8_t bone) {
    return Chunk(0x116, 0x00020202, Bytes{1, 0}, SkinWeights(bone), kBoneMatrix, kBoneMatrix, 0, 0, 0);
}

TEST(ClumpChunk, ReadsASkinFromTheGeometryOrFromTheAtomic) {
    // The older form sits in the atomic and doesn't list the used bones, so they have to be worked
    // out from the vertices.
    const Bytes oldSkin = Chunk(0x116, 2, 0, SkinWeights(1), Zeros(12), kBoneMatrix, Zeros(12), kBoneMatrix);
    for (const Bytes& chunk : {ClumpOf(TriangleGeometry(kTriangle, Skin(1)), Chunk(0x116, -1)),
                               ClumpOf(TriangleGeometry(kTriangle), oldSkin)}) {
        const auto clump = Read(StreamReadClump, chunk);
        ASSERT_TRUE(clump);
        const kit::CSkin& skin = *clump->GetAtomics()[0]->GetGeometry()->GetSkin();
        EXPECT_THAT(skin.usedBones, ElementsAre(0, 1));
        EXPECT_EQ(skin.maxWeights, 2);
        // Stored second, the 0.75 comes out first: the heaviest weight of a vertex leads.
        EXPECT_EQ(std::tuple(skin.vertexBones[2][0], skin.vertexWeights[2][0]), std::tuple(1, 0.75f));
        EXPECT_EQ(skin.inverseBindMatrices[1], kit::Translation({7, 8, 9}));
    }
}

Bytes Emitters(uint32_t version) {
    // From version 3 on, this group ends with a rotation. Version 2 stops before it and must yield
    // 0.
    const Bytes standard = Fields(7, 50, 0.0, -9.0, 0.0, Zeros(24), 0.5, 0.0, 3, 1, Zeros(52), 0x11223344, Zeros(32), 0,
                                  version >= 3 ? Fields(1.5) : Bytes{});
    const Bytes groups = Fields(standard, Chunk(0x0D, Struct(Zeros(52))), Zeros(52), 1.0, 2.0, 3.0, 4.0, 2, Zeros(48),
                                1, 0, 0, 1, Zeros(12), 0);
    const Bytes classes =
        Fields(Chunk(0x25, 0, 2, 1, 6, 6, 4), Chunk(0x25, 1, 5, 0x1000006, 4, 8, 1, 0x1000005, Zeros(20)),
               Chunk(0x25, 41, 0), Chunk(0x25, 40, 1));
    // The top byte is the version and the low bits count the emitters, so version 3 gives
    // 0x03000002. The first emitter has a 1 and brings its classes along. The second has a 0 and
    // relies on classes that are already known.
    return Chunk(0x130, version << 24 | 2, 40, 4, 41, 16, 1, classes, groups, 40, 4, 41, 16, 0, groups);
}

TEST(ClumpChunk, ReadsEmittersWithTheirOwnClassesOrKnownOnes) {
    for (const uint32_t version : {2, 3}) {
        const auto clump = Read(StreamReadClump, ClumpOf(TriangleGeometry(kTriangle), Emitters(version)));
        ASSERT_TRUE(clump);
        const auto emitters = kit::CEmitterSet::Of(*clump->GetAtomics()[0])->GetEmitters();
        ASSERT_EQ(emitters.size(), 2u);
        const kit::EmitterDefinition& second = *emitters[1].GetDefinition();
        EXPECT_EQ(std::tuple(second.flags, second.parts, second.standard.count.value), std::tuple(0x204u, 0x42u, 3));
        EXPECT_EQ(second.standard.color, (kit::Color{0x11, 0x22, 0x33, 0x44}));
        EXPECT_EQ(second.standard.rotation, version == 3 ? 1.5f : 0);
        EXPECT_EQ(second.rotation->end.value, 3);
    }
}

TEST(ClumpChunk, WritesBackEverythingThatItReads) {
    const Bytes effects = Chunk(0x120, 6, 5, 4, 2, 2, 0);
    const Bytes lowDetail =
        Chunk(0x0F, Struct(0x80, 0, 0, 2, Zeros(48)),
              Chunk(8, Struct(1, -1), PlainMaterial(effects, Chunk(0x114, Chunk(0x114, 1, 2, 3, 4, 5)))), Extension());
    // The level list marks slots 0 and 2 as filled and 1 as empty. Slot 0 is the atomic's own
    // geometry, so only slot 2 brings a geometry chunk with it.
    const Bytes atomic = Chunk(0x14, Struct(1, 0, 4, 0),
                               Extension(Chunk(0x112, Struct(Zeros(12), -1.0, 0.5, 0, 1, 0, 1), lowDetail), Emitters(3),
                                         Chunk(0x120, 1), Chunk(0x114, Chunk(0x114, 1, 2, 4, Name("baked")))));
    // The extensions follow the records in frame order, so the hierarchy with id 5 belongs to the
    // second frame, the one that the atomic hangs on.
    const Bytes frames = Chunk(0x0E, Struct(2, FrameRecord(-1), FrameRecord(0)), Extension(),
                               Extension(Chunk(0x11E, 0x100, 5, 1, 0, 36, 5, 0, 1)));
    // The three counts are for atomics, lights and cameras. The light and the camera each follow a
    // struct with the index of their frame. The light's cone is stored as a negative cosine: -0.5
    // is read as 0.5.
    const auto first =
        Read(StreamReadClump,
             Chunk(0x10, Struct(1, 1, 1), frames, Chunk(0x1A, Struct(1), TriangleGeometry(kTriangle, Skin(1))), atomic,
                   Struct(1), Chunk(0x12, Struct(50.0, 1.0, 0.5, 0.0, -0.5, Shorts({3, 129})), Extension()), Struct(0),
                   Chunk(0x05, Struct(1.0, 0.5, 0.0, 0.0, 2.0, 90.0, 40.0, 2), Extension()), Extension()));
    ASSERT_TRUE(first);
    CByteWriter written;
    datagen::StreamWriteClump(written, *first);

    // The same checks run on the clump from the hand-laid bytes and on the one written and read
    // again, so a field lost in writing fails in the second round only.
    for (const auto& clump : {first, Read(StreamReadClump, written.TakeBytes())}) {
        ASSERT_TRUE(clump);
        const kit::CAtomic& part = *clump->GetAtomics()[0];
        EXPECT_EQ(part.GetWorldMatrix(), kit::Translation({10, 0, 0}));
        EXPECT_EQ(std::tuple(part.GetFlags(), part.GetFrame()->GetNodeId(), part.surface.effectsEnabled),
                  std::tuple(4u, 5, true));
        EXPECT_TRUE(part.GetFrame()->GetHierarchy() && part.GetGeometry()->GetSkin());
        EXPECT_EQ(kit::CEmitterSet::Of(part)->GetEmitters()[1].GetDefinition()->standard.color.g, 0x22);

        const auto checkerboard = part.surface.lightMap.texture->raster->ToImage();
        EXPECT_EQ(checkerboard->GetWidth(), 4);
        EXPECT_NE(checkerboard->GetPixel(0, 1), checkerboard->GetPixel(0, 0));

        const auto& levels = part.GetLods()->geometries;
        EXPECT_TRUE(levels[0] == part.GetGeometry() && !levels[1] && levels[2]);
        EXPECT_EQ(std::tuple(levels[2]->GetMorphTargetCount(), levels[2]->GetTexCoordSetCount()), std::tuple(2, 2));
        EXPECT_EQ(levels[2]->GetMaterials()[0]->dual.destBlend, kit::Blend::kOne);
        EXPECT_EQ(levels[2]->GetMaterials()[0]->lightMapSettings[4], 5u);

        EXPECT_EQ(std::tuple(clump->GetLights()[0]->GetType(), clump->GetLights()[0]->coneCosine),
                  std::tuple(kit::LightType::kSpot, 0.5f));
        EXPECT_EQ(clump->GetLights()[0]->GetFrame(), part.GetFrame());
        EXPECT_EQ(std::tuple(clump->GetCameras()[0]->lens.farClip, clump->GetCameras()[0]->lens.projection),
                  std::tuple(90.0f, kit::Projection::kParallel));
    }
}

TEST(ClumpChunk, RefusesWhatContradictsItself) {
    const Bytes geometry = TriangleGeometry(kTriangle);
    const auto withLists = [&](int parent, int frame, int geometryIndex) {
        return Chunk(0x10, Struct(1, 0, 0), Chunk(0x0E, Struct(1, FrameRecord(parent)), Extension()),
                     Chunk(0x1A, Struct(1), geometry), Chunk(0x14, Struct(frame, geometryIndex), Extension()),
                     Extension());
    };
    const auto withMaterials = [](const auto&... list) {
        return ClumpOf(Chunk(0x0F, Struct(0, 0, 0, 1, Zeros(24)), Chunk(8, list...), Extension()));
    };
    // Both builders have to give a readable clump first, or the refusals below would say nothing
    // about the field that was changed.
    ASSERT_TRUE(Read(StreamReadClump, withLists(-1, 0, 0)));
    ASSERT_TRUE(Read(StreamReadClump, withMaterials(Struct(0))));

    // Parent 0 makes the only frame its own parent, slot 0 of the material list points forward to
    // slot 1, and bone 2 is one past the last. The 0x777 chunk claims four bytes that its
    // extension doesn't have, though more bytes follow behind the clump.
    const std::pair<const char*, Bytes> kCases[] = {
        {"parent", withLists(0, 0, 0)},
        {"frame", withLists(-1, 1, 0)},
        {"geometry", withLists(-1, 0, -1)},
        {"material slot", withMaterials(Struct(2, 1, -1), PlainMaterial())},
        {"effect pass", withMaterials(Struct(1, -1), PlainMaterial(Chunk(0x120, 2, 4, 5, 6, 0, 0)))},
        {"vertex", ClumpOf(TriangleGeometry(Shorts({1, 0, 0, 3})))},
        {"triangle's material", ClumpOf(TriangleGeometry(Shorts({1, 0, 2, 2})))},
        {"mesh index", ClumpOf(TriangleGeometry(kTriangle, Chunk(0x50E, 0, 1, 3, 3, 0, 0, 1, 3)))},
        {"bone", ClumpOf(TriangleGeometry(kTriangle, Skin(2)))},
        {"cycle of splits", ClumpOf(TriangleGeometry(kTriangle, OldCollision(1, 0x00040201)))},
        {"leaf", ClumpOf(TriangleGeometry(kTriangle, OldCollision(2)))},
        {"unflagged normals",
         ClumpOf(Chunk(0x0F, Struct(0, 0, 1, 1, Zeros(16), 1, 1, Zeros(24)), TwoSlots(), Extension()))},
        {"platform", ClumpOf(NativeGeometryChunk(8))},
        {"level of detail", ClumpOf(geometry, Chunk(0x112, Struct(Zeros(20), 10)))},
        {"emitter class", ClumpOf(geometry, Chunk(0x130, 0x03000001, 999, 0, 999, 0, 0))},
        {"oversized sub-chunk", Fields(ClumpOf(geometry, Fields(0x777, 4, kStamp)), Extension())},
    };
    for (const auto& [what, chunk] : kCases) EXPECT_FALSE(Read(StreamReadClump, chunk)) << what;
}

// The axis is 8 / 4 = 2. The 5.0 and 3.0 are stored as well, but both sides of the plane are
// expected to read as 4.0. The right child is marked as a sector each time, so deeper trees grow
// to the left.
Bytes Plane(const Bytes& left, bool leftIsSector, const Bytes& right) {
    return Chunk(0x0A, Struct(8, 4.0, leftIsSector, 1, 5.0, 3.0), left, right);
}

TEST(WorldChunk, ReadsBothTriangleOrdersAndTheStoredOddities) {
    // The old stamp has the material in front of the vertices and the new one behind them, so 0,
    // 2, 1, 0 and 2, 1, 0, 0 are the same triangle.
    const Bytes root = Plane(TriangleSector(kOldTriangleStamp, Shorts({0, 2, 1, 0}), OldCollision()), true,
                             TriangleSector(kStamp, Shorts({2, 1, 0, 0})));
    const auto world = Read(StreamReadWorld, WorldOf(root, 1, 2));
    ASSERT_TRUE(world);
    EXPECT_EQ(world->origin, kit::Vec3(-1, -2, -3));
    EXPECT_EQ(world->bounds.max, kit::Vec3(9));
    EXPECT_EQ(world->lightMapValue, 77u);
    const kit::WorldPlane& plane = world->GetPlanes()[0];
    EXPECT_EQ(std::tuple(plane.axis, plane.leftValue, plane.rightValue), std::tuple(2, 4.0f, 4.0f));
    for (const kit::WorldSector& sector : world->GetSectors()) {
        EXPECT_THAT(sector.geometry->GetTriangles()[0].vertices, ElementsAre(2, 1, 0));
        EXPECT_EQ(sector.geometry->GetTriangles()[0].material, 1);  // From the sector's window.
        EXPECT_EQ(sector.geometry->GetNormals()[0], kit::Vec3(-1, 0.5f, 0));
    }
    EXPECT_EQ(world->GetSectors()[0].geometry->GetTriangleTree()->GetBounds().max, kit::Vec3(1, 1, 0));
}

TEST(WorldChunk, RefusesWrongTotalsCollisionSectorsAndTooDeepATree) {
    const Bytes sector = TriangleSector(kStamp, Shorts({0, 1, 2, 0}));
    EXPECT_TRUE(Read(StreamReadWorld, WorldOf(sector, 0, 1)));
    EXPECT_FALSE(Read(StreamReadWorld, WorldOf(sector, 0, 0)));
    EXPECT_FALSE(Read(StreamReadWorld, WorldOf(sector, 0, 1, 1)));

    Bytes tree = sector;
    // Each round hangs the tree under one more plane with a sector on its right, so n planes hold
    // n + 1 sectors. The totals stay correct even in the last round, which leaves the depth as the
    // reason to refuse it.
    for (int planes = 1; planes <= kMaxSectorDepth + 1; ++planes) {
        tree = Plane(tree, planes == 1, sector);
        EXPECT_EQ(Read(StreamReadWorld, WorldOf(tree, planes, planes + 1)) != nullptr, planes <= kMaxSectorDepth);
    }
}

TEST(StreamErrors, NameTheReaderThatRaisedThem) {
    const Bytes sector = TriangleSector(kStamp, Shorts({0, 1, 2, 0}));
    const Bytes world = WorldOf(sector, 0, 1);
    // 70000 vertices are more than a 16-bit index can reach. Only three positions follow, yet the
    // expected error isn't the end of the stream, so the count must be judged before the positions
    // are read.
    const Bytes tooManyVertices = StampedChunk(
        0x09, kStamp, Struct(1, 1, 70000, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 0, 0, ThreePositions()), Extension());
    const Bytes dictionary =
        Chunk(0x23, Shorts({1, 1}), 2, PaletteImage(), PaletteImage(), TextureChunk("good", 0x106));
    const auto readWorld = [](const Bytes& chunk) {
        CByteReader stream(chunk);
        stream.Skip(kChunkHeaderSize);
        return StreamReadWorld(stream) != nullptr;
    };
    const auto readDictionary = [](const Bytes& chunk) {
        CByteReader stream(chunk);
        stream.Skip(kChunkHeaderSize);
        return StreamReadPITexDictionary(stream) != nullptr;
    };
    // The cuts leave the headers as they were, so the sizes promise more than there is. 14 bytes
    // are the dictionary's header of 12 and only half of the two shorts after it.
    const std::tuple<const char*, std::function<bool()>, StreamError> kCases[] = {
        {"cut world",
         [&] { return readWorld(Bytes(world.begin(), world.end() - 40)); },
         {kPluginWorld, kErrorEndOfStream}},
        {"sector beyond any geometry", [&] { return readWorld(WorldOf(tooManyVertices, 0, 1)); }, {0, kErrorNoMemory}},
        {"cut dictionary head",
         [&] { return readDictionary(Bytes(dictionary.begin(), dictionary.begin() + 14)); },
         {kPluginImageDictionary, kErrorEndOfStream}},
        {"cut texture",
         [&] { return readDictionary(Bytes(dictionary.begin(), dictionary.end() - 8)); },
         {kPluginCore, kErrorEndOfStream}},
    };
    for (const auto& [what, read, error] : kCases) {
        SCOPED_TRACE(what);
        GetStreamError();
        EXPECT_FALSE(read());
        EXPECT_EQ(GetStreamError(), error);
    }
}

TEST(TextureChunks, ReadBlockCompressedAndPaletteTexturesAndWriteThemBack) {
    const auto dictionary = Read(StreamReadTexDictionary, BlockAndPaletteTextures());
    ASSERT_TRUE(dictionary);
    CByteWriter written;
    datagen::StreamWriteTexDictionary(written, dictionary->GetTextures());

    // Both the dictionary as read and its written copy are checked. Level 1 of the block texture
    // is looked at, so more than the largest level has to survive.
    for (const auto& textures : {dictionary, Read(StreamReadTexDictionary, written.TakeBytes())}) {
        ASSERT_TRUE(textures);
        EXPECT_EQ(textures->Find("block")->raster->ToImage(1)->GetPixel(1, 1), (kit::Color{255, 0, 0, 255}));
        EXPECT_EQ(textures->Find("palette")->raster->ToImage()->GetPixel(0, 0), (kit::Color{0, 255, 0, 255}));
        EXPECT_EQ(textures->Find("palette")->sampling.addressV, kit::Address::kClamp);
    }
}

TEST(TextureChunks, CheckANativeTexturesLevelsAgainstItsFormat) {
    const Bytes level = Fields(32, Zeros(32));
    const auto read = [](const Bytes& format, uint8_t levels, uint8_t flags, const Bytes& data, uint16_t device = 0) {
        return Read(StreamReadTexDictionary, Chunk(0x16, Struct(Shorts({1, device})),
                                                   NativeTexture("t", format, levels, flags, data), Extension()));
    };
    // Five levels are declared and one is supplied, which this format word allows. The line below
    // declares one level and supplies six, which flag 0x02 allows.
    EXPECT_TRUE(read(Fields(0x9200, 23), 5, 0x04, level));
    EXPECT_TRUE(read(Fields(0, 23), 1, 0x02, Fields(level, level, level, level, level, level)));
    EXPECT_FALSE(read(Fields(0x200, 23), 1, 0, level, 1));
    EXPECT_FALSE(read(Fields(0x200, 23), 1, 0x04, level));
    // The 32 bytes that fit format 23 don't fit format 21, and 64 don't fit format 23: the stored
    // size has to agree with the format.
    EXPECT_FALSE(read(Fields(0x200, 21), 1, 0, level));
    EXPECT_FALSE(read(Fields(0x200, 23), 1, 0, Fields(64, Zeros(64))));
    EXPECT_FALSE(read(Fields(0x8200, 23), 9, 0, level));
}

TEST(TextureChunks, ReadImageDictionariesInBothLayouts) {
    // This layout puts each texture's names before its images. The first texture has an image that
    // can't be used and is dropped, while the one after it is still read.
    const auto firstLayout =
        Read(StreamReadPITexDictionary, Chunk(0x23, Shorts({2, 0}), Name("bad"), Name(""), 2, 2, PaletteImage(24),
                                              PaletteImage(), Name("good"), Name(""), 1, 0x0004, PaletteImage()));
    const auto secondLayout = Read(StreamReadPITexDictionary, Chunk(0x23, Shorts({1, 1}), 2, PaletteImage(),
                                                                    PaletteImage(), TextureChunk("good", 0x106)));
    for (const auto& dictionary : {firstLayout, secondLayout}) {
        ASSERT_TRUE(dictionary);
        ASSERT_EQ(dictionary->GetTextures().size(), 1u);
        const kit::CTexture& texture = *dictionary->Find("good");
        EXPECT_EQ(texture.raster->ToImage()->GetPixel(2, 0), (kit::Color{0, 0, 255, 255}));
        EXPECT_EQ(texture.sampling.addressV, kit::Address::kWrap);
        EXPECT_EQ((texture.raster->GetFormat() & kit::kRasterAutoMipmap) != 0, dictionary == firstLayout);
    }
    // In the second layout the same kind of bad image refuses the whole dictionary.
    EXPECT_FALSE(
        Read(StreamReadPITexDictionary, Chunk(0x23, Shorts({1, 1}), 1, PaletteImage(24), TextureChunk("bad"))));
}

TEST(AnimationChunk, ReadsBothKeyForms) {
    // The previous key is given as a byte offset at 36 bytes a key, so 36 means key 1. The first
    // key has none before it, and its -7 must not be followed.
    const auto standard = [](float time, int previous) {
        return Fields(time, 0.0, 1.0, 0.0, 0.0, 3 * time, 0.0, 0.0, previous);
    };
    // Offsets count 24 bytes a key here, although a key takes only 22 in the file.
    const auto compressed = [](float time, uint16_t x, int previous) {
        return Fields(time, Shorts({0, 0x7800, 0, 0, x, 0, 0}), previous);
    };
    const Bytes standardKeys = Fields(3, 0, 2.0, standard(0, -7), standard(1, 0), standard(2, 36));
    // The last six floats are an offset and a scale for the translation. 0x7000 unpacks to 0.5, so
    // x is 1 + 0.5 * 4 = 3, the same as in the standard form.
    const Bytes compressedKeys = Fields(3, 0, 2.0, compressed(0, 0, -7), compressed(1, 0x7000, 0), compressed(2, 0, 24),
                                        1.0, 0.0, 0.0, 4.0, 1.0, 1.0);
    for (const Bytes& chunk : {Chunk(0x1B, 0x100, 1, standardKeys), Chunk(0x1B, 0x100, 2, compressedKeys)}) {
        const auto animation = Read(StreamReadAnimation, chunk);
        ASSERT_TRUE(animation);
        EXPECT_EQ(animation->GetNodeCount(), 1u);
        EXPECT_FLOAT_EQ(animation->Sample(0, 1).translation.x, 3);
        EXPECT_FLOAT_EQ(animation->Sample(0, 1).rotation.y, 1);
    }

    EXPECT_FALSE(Read(StreamReadAnimation, Chunk(0x1B, 0x101, 1, standardKeys)));
    // An offset of 360 would be key 10, and there are only three.
    EXPECT_FALSE(
        Read(StreamReadAnimation, Chunk(0x1B, 0x100, 1, 3, 0, 2.0, standard(0, 0), standard(1, 0), standard(2, 360))));
    EXPECT_FALSE(Read(StreamReadAnimation, Chunk(0x1B, 0x100, 3, standardKeys)));
    EXPECT_EQ(GetStreamError(), (StreamError{kPluginAnimation, kErrorUnknownKeyScheme}));
}

TEST(AnimationChunk, ReadsADictionaryOfTextureAnimations) {
    // Here the previous key is given by its number and not as a byte offset: the third key names
    // key 1 with a 1.
    const auto key = [](float time, int previous) {
        return Fields(time, 1.0, 0.0, 0.0, 1.0, time * time, 0.0, previous);
    };
    const Bytes entry =
        Chunk(0x1B, 0x100, 0x1C0, 3, 0, 2.0, 0, Name("flow"), 1, Zeros(28), key(0, 0), key(1, 0), key(2, 1));
    const auto dictionary = Read(StreamReadUVAnimDictionary, Chunk(0x2B, Struct(1), entry));
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->Find("flow")->GetDescription().nodeSets[0], 1u);
    // The keys at times 1 and 2 hold 1 and 4, and halfway between them a straight line gives 2.5,
    // where the square of 1.5 would be 2.25.
    EXPECT_FLOAT_EQ(dictionary->Find("flow")->Sample(0, 1.5f)[2].x, 2.5f);
    // StreamFindChunk accepts the stamp 0x350 in general, but a dictionary whose struct carries it
    // is refused.
    EXPECT_FALSE(Read(StreamReadUVAnimDictionary, Chunk(0x2B, StampedChunk(1, 0x350, 1), entry)));
}

}  // namespace
}  // namespace ormo
