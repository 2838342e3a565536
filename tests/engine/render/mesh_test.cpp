/*
 * Checks the two ways to fill a mesh: an atomic's sequences, and a geometry bucket's views. Both
 * are written between a lock and an unlock, and the tests then read the kit geometry underneath to
 * see what arrived. They also pin down what is refused: a second lock, a view not asked for, an
 * index out of range and a write after the unlock.
 */
#include <gtest/gtest.h>

#include "engine/render/model/iatomic.h"
#include "engine/render/model/igeometry_bucket.h"
#include "tests/engine/render/model_builder.h"

namespace ormo {
namespace {

const kit::CGeometry& GeometryOf(const IGeometryBucket& bucket) {
    return *bucket.GetAtomic()->GetRwAtomic()->GetGeometry();
}

TEST(Atomic, BuildsTrianglesFromItsSequencesOnceTheyAreComplete) {
    EXPECT_FALSE(Core()->CreateAtomic(kGeometryTexCoords | kGeometryTwoTexCoords));
    const auto atomic = Core()->CreateAtomic(kGeometryPoints | kGeometryColors | kGeometryTwoTexCoords);
    const auto mesh = atomic->LockGeometry();
    EXPECT_FALSE(atomic->LockGeometry());
    mesh->GetPoints()->Resize(6);
    // Six vertices with two sets of two floats each make 24. The sets are interleaved by vertex,
    // so float 6 is u of the second set at vertex 1: 1 * 4 + 2.
    mesh->GetTexCoords()->Resize(24);
    mesh->GetTexCoords()->Set(6, 0.25f);
    atomic->UnlockGeometry();
    EXPECT_EQ(atomic->GetRwAtomic()->GetGeometry()->GetVertexCount(), 0) << "the colours are missing";

    // The points and texture coordinates of the first lock are kept, so adding the missing colours
    // is enough to build the mesh. The six points become triangles in threes, and 0.5 is rounded
    // up to 128.
    atomic->LockGeometry()->GetColors()->Assign(std::vector(6, Color{1, 0.5f, 0, 1}));
    atomic->UnlockGeometry();
    const kit::CGeometry& built = *atomic->GetRwAtomic()->GetGeometry();
    ASSERT_EQ(built.GetTriangleCount(), 2);
    EXPECT_EQ(built.GetTriangles()[1].vertices, (std::array<uint16_t, 3>{3, 4, 5}));
    EXPECT_EQ(built.GetPrelight()[5], (kit::Color{255, 128, 0, 255}));
    EXPECT_EQ(built.GetTexCoords(1)[1].x, 0.25f);
}

TEST(GeometryBucket, HandsOutEachViewOnceAndOnlyWithinItsLock) {
    const auto bucket = Core()->CreateGeometryBucket(3, 1, kBucketTextured | kBucketPrelit, {});
    EXPECT_FALSE(bucket->GetPoints());
    EXPECT_FALSE(bucket->Unlock());

    ASSERT_TRUE(bucket->Lock(kBucketLockAll | kBucketLockColors));
    EXPECT_FALSE(bucket->Lock(kBucketLockPoints));
    // Colours asked for together with kBucketLockAll are not handed out; the later lock with
    // kBucketLockColors alone does give them.
    EXPECT_FALSE(bucket->GetVertexColors());
    EXPECT_FALSE(bucket->GetNormals());
    const auto points = bucket->GetPoints();
    // The view can be taken once per lock, even while the first one is still held.
    EXPECT_FALSE(bucket->GetPoints());
    EXPECT_TRUE(points->Set(2, {1, 2, 3}));
    EXPECT_FALSE(points->Set(3, {}));
    EXPECT_TRUE(bucket->Unlock());
    EXPECT_EQ(GeometryOf(*bucket).GetPositions()[2], kit::Vec3(1, 2, 3));
    // A view may outlive its lock, but it then refuses writes, even at an index that was valid
    // before.
    EXPECT_FALSE(points->Set(2, {}));

    ASSERT_TRUE(bucket->Lock(kBucketLockColors));
    EXPECT_EQ(bucket->GetVertexColors()->Get(0), kit::kWhite);
    EXPECT_FALSE(bucket->GetTriangles());
}

TEST(GeometryBucket, SharesItsMeshWithAClonedBucketAndRefusesBadIndices) {
    const auto bucket = Core()->CreateGeometryBucket(3, 2, 0, {.color = kRed});
    const auto clone = bucket->Clone(kCloneShared);
    ASSERT_TRUE(clone->Lock(kBucketLockPolygons));
    const auto triangles = clone->GetTriangles();
    // Triangle 0 asks for material 7, and triangle 1 for vertex 3 where only 0 to 2 exist. The
    // checks below expect 0 in both places, so no index points outside the mesh.
    triangles->Set(0, {{0, 1, 2}, 7});
    triangles->Set(1, {{0, 1, 3}, 0});
    // Emptying the list must not leave the mesh without a material: the original bucket still
    // finds the red one at 0.
    clone->GetMaterials()->Resize(0);
    ASSERT_TRUE(clone->Unlock());

    const kit::CGeometry& geometry = GeometryOf(*bucket);
    EXPECT_EQ(triangles->Get(0).material, 0);
    EXPECT_EQ(geometry.GetTriangles()[0].vertices[2], 2);
    EXPECT_EQ(geometry.GetTriangles()[1].vertices[2], 0);
    EXPECT_EQ(geometry.GetMaterials().at(0)->color, kRed);
    // Triangles hold 16-bit vertex indices, which cannot reach 70000 vertices.
    EXPECT_FALSE(Core()->CreateGeometryBucket(70000, 1, 0, {}));
}

}  // namespace
}  // namespace ormo
