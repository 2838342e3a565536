/*
 * Runs the data generator's parts on small inputs whose results can be worked out by hand: file
 * output, the generator runner, meshes, encoders, the canvas and a scene. Volumes and covered
 * areas are summed from the results and compared with formulas. The file tests use relative paths,
 * so they count on a working folder that starts empty. The scene goes the whole way, from its
 * description through a written file into the engine's resource manager, and is read back through
 * the engine's interfaces.
 */
#include <glm/glm.hpp>
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/render/core/iframe.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/component/ivariables_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "platform/kit/image.h"
#include "tests/support/engine/near.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/package.h"
#include "tools/datagen/generator.h"
#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/modelling/scene.h"

namespace datagen {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

TEST(Output, RewritesOnlyFilesWhoseBytesChanged) {
    test::WriteFile("data/sub/same.txt", "same");
    test::WriteFile("data/changed.txt", "new");
    test::WriteFile("out/sub/same.txt", "same");
    test::WriteFile("out/changed.txt", "old and longer");
    // An hour back keeps the old time apart from that of a write made now, so that even a rewrite
    // with the same bytes would show.
    const auto longAgo = fs::last_write_time("out/sub/same.txt") - std::chrono::hours(1);
    fs::last_write_time("out/sub/same.txt", longAgo);

    COutput output("out");
    output.CopyFolder("data");
    EXPECT_EQ(fs::last_write_time("out/sub/same.txt"), longAgo);
    EXPECT_EQ(test::ReadFile("out/changed.txt"), "new");
    // The name differs only in case from "changed.txt", which this output has just copied; where a
    // file system ignores case, the two would be one file.
    EXPECT_THROW(output.Write("Changed.TXT", "again"), std::runtime_error);
}

TEST(Generators, RunByNameAndReportTheirFailures) {
    constexpr Generator kGenerators[] = {{"good", [](COutput& output) { output.Write("a/b.txt", "made"); }},
                                         {"bad", [](COutput&) { Require(false, "no %s", "luck"); }}};
    const auto run = [&](std::vector<std::string_view> names) {
        // Each run gets an output of its own, while the folder "out" and its files stay from run
        // to run.
        COutput output("out");
        return RunGenerators(kGenerators, names, output);
    };
    EXPECT_THAT(run({"good", "typo"}), ElementsAre(HasSubstr("typo")));
    EXPECT_THAT(run({"bad"}), ElementsAre("bad: no luck"));
    // The first run asked for "good" too, yet its file is missing: an unknown name keeps the known
    // ones from running.
    EXPECT_FALSE(fs::exists("out/a/b.txt"));
    // An empty list stands for the whole table, so the error of "bad" and the file of "good" both
    // appear.
    EXPECT_THAT(run({}), ElementsAre("bad: no luck"));
    EXPECT_EQ(test::ReadFile("out/a/b.txt"), "made");
}

/// Right only when the mesh is closed and all its faces point outward.
float GetVolume(const Mesh& mesh) {
    float volume = 0;
    for (const auto& [corners, material] : mesh.faces) {
        // Each face adds the signed volume of the tetrahedron between it and the apex, and over a
        // closed mesh the apex cancels out. With the apex at the origin, a missing face in a plane
        // through the origin would go unnoticed, and the first box has three such sides.
        const Vec3 apex(3, -7, 11);
        volume +=
            glm::dot(corners[0].position - apex, glm::cross(corners[1].position - apex, corners[2].position - apex)) /
            6;
    }
    return volume;
}

TEST(MeshBuilder, SolidsAreClosedAndFaceOutward) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The profile follows the arc from (0, 0) to (2, 2), then goes to (3, 2) and (3, 0). That is a
    // 3 by 2 rectangle less a quarter disc of radius 2, so 6 - pi, which the depth of 2 doubles.
    std::vector<Vec2> quarterPipe = MakeArc({0, 2}, 2, -90, 0, 32);
    quarterPipe.insert(quarterPipe.end(), {{3, 2}, {3, 0}});
    // The tube from (1, 1, 1) to (1, 4, 5) is 5 long with radius 1, hence 5 pi. The mirrored box
    // holds 6 times 2, and comes out as 12 instead of -12 only if the negative scale also turns
    // its faces round.
    const std::tuple<const char*, Mesh, float> kCases[] = {
        {"box", MakeBox({1, 2, 3}, {0, 0, 0}), 6},
        {"mirrored", MakeBox({0, 0, 0}, {1, 2, 3}).Rotate({1, 1, 0}, 30).Scale({-2, 1, 1}), 12},
        {"cylinder", MakeCylinder(1, 2, 64), 2 * kPi},
        {"tube", MakeTube({1, 1, 1}, {1, 4, 5}, 1, 64).SmoothNormals(), 5 * kPi},
        {"sphere", MakeSphere(1, 64), 4 * kPi / 3},
        {"stairs", MakeExtrusion({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 2), 6},
        {"quarter pipe", MakeExtrusion(quarterPipe, 2), 2 * (6 - kPi)},
    };
    for (const auto& [what, mesh, volume] : kCases) {
        SCOPED_TRACE(what);
        // The 1 % leaves room for flat faces in place of curves: a polygon of 64 sides inscribed
        // in a circle has about 0.16 % less area.
        EXPECT_NEAR(GetVolume(mesh), volume, 0.01f * volume);
        for (const Face& face : mesh.faces) ASSERT_GT(glm::dot(GetNormal(face), face.corners[0].normal), 0.9f);
    }
}

TEST(MeshBuilder, TexturesReadRightFromTheFront) {
    const Mesh kMeshes[] = {MakeBox({0, 0, 0}, {1, 2, 3}), MakeBox({0, 0, 0}, {1, 2, 3}).MapBox(2), MakeSphere(1),
                            MakePolygon({{0, 0}, {0, 1}, {1, 0}}),
                            MakeSurface(2, 2, [](Vec2 uv) { return Vec3(uv.x, 0, uv.y); })};
    for (const Mesh& mesh : kMeshes) {
        // With v running down, a face that winds counter-clockwise does so the other way round in the texture.
        for (const auto& [corners, material] : mesh.faces) {
            // Zero fails as well, which catches a face whose texture corners fall on one line.
            ASSERT_LT(glm::determinant(glm::mat2(corners[1].uv - corners[0].uv, corners[2].uv - corners[0].uv)), 0);
        }
    }
}

TEST(MeshBuilder, SharesEqualMaterialsAndMergesEqualVertices) {
    const CMeshBuilder red = MakeBox({0, 0, 0}, {1, 1, 1}).SetMaterial({.color = Rgb(0xFF0000)});
    CMeshBuilder mesh = MakeBox({2, 0, 0}, {3, 1, 1});
    mesh.Append(red).Append(red, kit::Translation({0, 5, 0}));
    EXPECT_EQ(mesh.materials.size(), 2u);
    EXPECT_EQ(mesh.faces.back().material, 1u);
    // Corners merge only when everything about them is equal. The three sides that meet in a box's
    // corner differ in their normals, so a box keeps 6 * 4 = 24 vertices out of its 12 * 3 face
    // corners.
    EXPECT_EQ(ToKitGeometry(mesh.faces, GetGeometryFormat(mesh))->GetVertexCount(), 3 * 24);
}

TEST(Formats, RefuseDescriptionsThatTheEngineCouldNotUse) {
    const Mesh skinned = MakeSphere(1, 4).BindTo(1);
    EXPECT_THROW(EncodeDff({.parts = {{.mesh = skinned}}, .skeleton = {{0}}}), std::runtime_error);
    EXPECT_THROW(EncodeDff({.skeleton = {{0}, {1, 0}, {2, 0}, {3, 1}}}), std::runtime_error);  // Not depth first.
    EXPECT_THROW(EncodeBsp({.mesh = MakeSphere(1, 4).SetMaterial({.texture = std::string(32, 'x')})}),
                 std::runtime_error);
    // The key's time of 2 lies past the duration of 1.
    EXPECT_THROW(EncodeAnm({.duration = 1, .tracks = {{{.time = 2}}}}), std::runtime_error);
}

TEST(Canvas, CoversPixelsByTheirShareOfTheShape) {
    const Color red = Rgb(0xFF0000);
    // The rectangle is cut off at x = 0, which leaves 10.5 * 10. The ring covers radii 8 to 10: pi
    // * (100 - 64) is 113. The line is 20 long and 4 wide with round ends: 80 + 4 pi is 92.6. The
    // polygon is a square of 400 less a notch of 100.
    const std::pair<CCanvas, float> kCases[] = {
        {CCanvas(32, 32).Rect({-5, 2}, {10.5f, 12}, red), 105},
        {CCanvas(32, 32).Disc({16, 16}, 10, red), 314},
        {CCanvas(32, 32).Ring({16, 16}, 10, 2, red), 113},
        {CCanvas(32, 32).Line({4, 4}, {16, 20}, 4, red), 92.6f},
        {CCanvas(32, 32).Polygon({{2, 2}, {22, 2}, {22, 22}, {12, 12}, {2, 22}}, red), 300},
    };
    for (const auto& [canvas, area] : kCases) {
        float covered = 0;
        for (int i = 0; i < 32 * 32; ++i) covered += ToUnit(canvas.GetPixel(i % 32, i / 32)).a;
        EXPECT_NEAR(covered, area, 0.015f * area);
    }

    const auto image = kit::DecodePng(kCases[0].first.ToPng());
    // The rectangle ends at x = 10.5, so pixel 10 is half covered, and half of 255 rounds to 128.
    EXPECT_EQ(image->GetPixel(10, 5), Rgb(0xFF0000, 128));
    EXPECT_EQ(image->GetPixel(11, 5), Rgb(0xFF0000, 0));  // No dark fringe.
    // An alpha of 51 is a fifth of 255, and a fifth of white over black is 51, or 0x33.
    EXPECT_EQ(CCanvas(1, 1, kit::kBlack).Fill(Rgb(0xFFFFFF, 51)).GetPixel(0, 0), Rgb(0x333333));
}

TEST(Canvas, NoiseTiles) {
    // Across the tile's border these points lie 0.0002 apart, so the values must nearly agree.
    EXPECT_NEAR(Noise({0.0001f, 0.3f}, 5, 1, 3), Noise({0.9999f, 0.3f}, 5, 1, 3), 0.001f);
    EXPECT_NEAR(Noise({0.3f, 0.0001f}, 5, 1, 3), Noise({0.3f, 0.9999f}, 5, 1, 3), 0.001f);
    EXPECT_NE(Noise({0.3f, 0.3f}, 5, 1), Noise({0.3f, 0.3f}, 5, 2));
}

TEST(Scene, LoadsInTheEngineAsDescribed) {
    using namespace ormo;
    CScene description;
    CSceneObject& parent = description.Add("parent").At({100, 0, 0}).Facing(90);
    parent.AddChild("child").At({0, 0, 10}).SetVisible(false).SetGroup("both");
    // The values are awkward on purpose: six fixed decimals would turn 1e-7 into 0, and the text
    // holds characters that markup has to escape.
    parent.SetGroup("both").SetVariable("count", 3).SetVariable("speed", 1e-7f).SetVariable("text", "<a> & \"b\"");
    test::WriteFile("scene.osf", description.ToOsf());

    ASSERT_TRUE(GetSystemPtr<CObjectWarehouse>());
    const auto scene = GetSystemPtr<CResourceManager>()->LoadAs<IObjectSceneFile>("scene.osf");
    ASSERT_TRUE(scene);
    const auto child = scene->FindObject("child");
    // The parent's turn by 90 degrees takes the child's offset of 10 along z onto x, so 100 + 10.
    EXPECT_TRUE(IsNear(child->GetFrame()->GetWorldMatrix().GetPos(), {110, 0, 0}));
    EXPECT_FALSE(child->IsVisible());
    EXPECT_EQ(scene->FindGroup("both")->GetMembers()->GetSize(), 2u);
    const auto variables = child->GetParent()->GetComponent<IVariablesComponent>();
    EXPECT_EQ(variables->GetInt("count"), 3);
    EXPECT_EQ(variables->GetFloat("speed"), 1e-7f);
    EXPECT_STREQ(variables->GetString("text"), "<a> & \"b\"");
}

}  // namespace
}  // namespace datagen
