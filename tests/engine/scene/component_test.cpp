/*
 * These tests set up scene components mainly through text properties, then check them through
 * their typed interfaces. They cover variables, scripts, splines, terrain and collision volumes,
 * with the files they need written by the tests first. Property order matters: a count has to come
 * before the slots it makes room for, and a path property loads its file as it is set. Several
 * checks are about what stays unchanged after a refused value, an empty path or a missing file.
 */
#include "engine/components/render/iterrain_component.h"
#include "engine/render/animation/ispline.h"
#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/bounds.h"
#include "engine/scene/component/icollision_component.h"
#include "engine/scene/component/ispline_component.h"
#include "engine/scene/component/ivariables_component.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tools/datagen/formats/spline.h"

namespace ormo {
namespace {

using Component = SceneTest;

TEST_F(Component, CountsGrowOrClearAndRefuseAbsurdValues) {
    for (const auto& [kind, count] : {std::pair{kComponentVariables, "numVars"},
                                      {kComponentScript, "numEvents"},
                                      {kComponentSpline, "numSplines"}}) {
        SCOPED_TRACE(count);
        const auto object = Add("object");
        // The second, smaller count is ignored: 5 followed by 2 leaves 5. Zero is the one value
        // that shrinks the list, and it clears it.
        const auto component = Give(*object, kind, {{count, "5"}, {count, "2"}});
        EXPECT_FALSE(component->SetPropertyText(count, "-1"));
        // Refused although 9 would be a larger count, as the value has the wrong type.
        EXPECT_FALSE(component->SetProperty(count, MakeValue(uint8_t{9})));
        EXPECT_EQ(GetText(*object, kind, count), "5");
        component->SetPropertyText(count, "0");
        // The one name left is the count property itself; those of the entries have gone.
        EXPECT_EQ(component->GetPropertyNames()->GetSize(), 1u);
    }
}

TEST_F(Component, VariablesAnswerOnlyToTheirOwnType) {
    const auto object = Add("object");
    const auto variables = object->AddComponent<IVariablesComponent>();
    variables->AddVariable("teamName", kPropertyString, "");
    variables->AddVariable("speed", kPropertyFloat, "mph");
    // A name can be used once, even with another type. The next line shows that some property
    // types are not accepted for variables.
    EXPECT_FALSE(variables->AddVariable("speed", kPropertyInt32, ""));
    EXPECT_FALSE(variables->AddVariable("other", kPropertyUInt32, ""));

    EXPECT_TRUE(variables->SetFloat("speed", 2.5f));
    EXPECT_TRUE(variables->SetString("teamName", "Reds"));
    EXPECT_FALSE(variables->SetInt("speed", 1));
    // A getter of the wrong type gives zero or null and does not convert the 2.5.
    EXPECT_EQ(variables->GetInt("speed"), 0);
    EXPECT_EQ(variables->GetString("speed"), nullptr);
    EXPECT_STREQ(variables->GetString("teamName"), "Reds");

    EXPECT_EQ(GetText(*object, kComponentVariables, "speed"), "2.500000");
    // The variable holds "Reds", but the property lookup takes this for the name of a variable,
    // not its value. Use GetString where a variable's own name may look like a property name.
    EXPECT_EQ(GetText(*object, kComponentVariables, "teamName"), "teamName") << "read as variable 0's name";
    EXPECT_EQ(GetText(*object, kComponentVariables, "var7Value"), "(none)");
}

TEST_F(Component, VariablesKeepTheirValuesInACopyAfterARemoval) {
    const auto object = Add("object");
    // Three variables are made as var0 to var2. Removing the first is the case in which a name's
    // number and its position can differ, so the copy is checked by name.
    Give(*object, kComponentVariables, {{"numVars", "3"}, {"var1Value", "11"}, {"var2Value", "22"}});
    EXPECT_TRUE(object->GetComponent<IVariablesComponent>()->RemoveVariable("var0"));

    const auto copied = object->Clone()->GetComponent<IVariablesComponent>();
    EXPECT_EQ(copied->GetInt("var1"), 11);
    EXPECT_EQ(copied->GetInt("var2"), 22);
}

TEST_F(Component, SplineSlotsLoadTheirFilesAndReportMissingOnes) {
    test::WriteFile("rail.spl", datagen::EncodeSpl({.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 0}}}));
    // Thirteen slots are numbered 0 to 12, so this uses the last one and an index of two digits.
    // The empty path for slot 0 must not count as a missing file, hence no logged error.
    const auto splines = QueryPtr<ISplineComponent>(Give(*Add("object"), kComponentSpline,
                                                         {{"numSplines", "13"},
                                                          {"spline12Name", "rail"},
                                                          {"spline12ResourcePath", "rail.spl"},
                                                          {"spline0ResourcePath", ""}}));
    ASSERT_EQ(splines->FindSlot("rail"), splines->GetSlot(12));
    EXPECT_EQ(CountLoggedErrors(), 0u);

    EXPECT_TRUE(m_resources->Save(splines->GetSlot(12)->GetSpline(), "copy.spl"));
    // Compares the bytes, so saving must reproduce the encoded file exactly.
    EXPECT_EQ(test::ReadFile("copy.spl"), test::ReadFile("rail.spl"));

    // A missing file still gives a slot, only without a spline, and logs an error.
    EXPECT_FALSE(splines->AddSlot("lost", "lost.spl")->GetSpline());
    EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""),
                HasSubstr("Unable to load spline slot 'lost' resource 'lost.spl'!"));
}

TEST_F(Component, TerrainReadsItsFilesBelowTheBasePathAsItsPathsAreSet) {
    WriteTerrainFiles("assets/levels/");
    // The files lie in "assets/levels/", and the component is given paths from "levels/" on, so
    // they are found only by way of this base path.
    m_resources->SetBasePath("assets/");
    const auto object = Add("ground");
    const auto terrain = QueryPtr<ITerrainComponent>(
        Give(*object, kComponentTerrain,
             {{"texture palette", "levels/ground.tilepalette"}, {"texture map", "levels/ground.txt"}}));
    EXPECT_EQ(terrain->GetPaletteSize(), 2);
    EXPECT_EQ(terrain->GetColumns(), 3);
    // Three columns across 300 units make tiles 100 wide, so x = 150 lies in the second column and
    // x = 50 in the first.
    EXPECT_EQ(terrain->GetBoundingBox(0)->GetMax(), CVector3(300, 0, 200));
    EXPECT_EQ(terrain->GetSurfaceTypeAt(150, 50), kTerrainGrass);
    EXPECT_FALSE(terrain->IsPassableAt(150, 50));
    EXPECT_TRUE(terrain->IsPassableAt(50, 50));
    EXPECT_EQ(*terrain->GetPaletteTexturePath(0), "assets\\levels\\road.png");

    // Only the tile's own corner moves; the neighbours keep theirs.
    terrain->SetCornerHeight(0, 0, 10);
    // The two points lie on either side of the tile edge at x = 100. Each tile has its own corner
    // heights, so one reads 10 and the other 0.
    EXPECT_EQ(terrain->GetVertexHeightAt(90, 90), 10);
    EXPECT_EQ(terrain->GetVertexHeightAt(110, 90), 0);
    terrain->SetTileTypeAt(50, 50, kTerrainGrass);
    EXPECT_EQ(terrain->GetSurfaceTypeAt(50, 50), kTerrainGrass);

    // The binary map takes its path as it is given.
    ASSERT_TRUE(terrain->SaveMap("ground.map"));
    EXPECT_TRUE(std::filesystem::exists("ground.txt"));
    EXPECT_TRUE(terrain->SetPropertyText("texture map", ""));
    EXPECT_EQ(GetText(*object, kComponentTerrain, "texture map"), "");
    EXPECT_EQ(terrain->GetColumns(), 3) << "the empty path keeps the map";
    // The new path is kept even though its file is missing, while the old map stays loaded, raised
    // corner included.
    terrain->SetPropertyText("texture map", "levels/missing.txt");
    EXPECT_EQ(terrain->GetMapPath(), "levels/missing.txt");
    EXPECT_EQ(terrain->GetVertexHeightAt(90, 90), 10);
    EXPECT_TRUE(terrain->GetTerrain()->LoadMapText("ground.txt"));
    EXPECT_TRUE(terrain->LoadMap("ground.map"));
    // The height was set in memory only, so after loading it must come from the saved binary map.
    EXPECT_EQ(terrain->GetVertexHeightAt(90, 90), 10);

    terrain->SetPalettePath("elsewhere.tilepalette");
    EXPECT_EQ(terrain->GetPalettePath(), "elsewhere.tilepalette");
    EXPECT_EQ(terrain->GetPaletteSize(), 2) << "nothing is read";

    // The source is the scene object and not a terrain component, so nothing can be copied from
    // it.
    EXPECT_FALSE(terrain->CopyProperties(object, false));
    const auto clone = QueryPtr<ITerrainComponent>(terrain->Clone());
    ASSERT_TRUE(clone->Init(object, false));
    // A clone starts without paths, map or palette, even after Init.
    EXPECT_EQ(clone->GetPalettePath(), "");
    EXPECT_EQ(clone->GetColumns(), 0);
    EXPECT_EQ(clone->GetPaletteSize(), 0);
}

TEST_F(Component, RadiusZeroFitsTheSameSphereToTheModel) {
    // The box has its centre at (0, 2, 0) and half sizes 1, 2 and 3. The fitted radius is the
    // largest half size, 3, and not the half diagonal of about 3.74.
    WriteBoxModel("box.dff", {-1, 0, -3}, {1, 4, 3});
    auto object = m_scene->CreateObject("object");
    Give(*object, kComponentCollision, {{"maskGiveCollision", "4"}, {"radius", "9"}, {"type", "0"}});
    // Taken before the model is there and used to the end, so the refit has to change this same
    // volume and not replace it.
    const auto volume = object->GetComponent<ICollisionComponent>()->GetVolume();
    Give(*object, kComponentGraphic, {{"resourcePath", "box.dff"}});

    Give(*object, kComponentCollision, {{"radius", "0"}, {"offsetX", "7"}});
    EXPECT_FLOAT_EQ(volume->GetBoundingRadius(), 3);
    // The x offset of 7 is added to the centre of the box: (0 + 7, 2, 0).
    EXPECT_TRUE(IsNear(volume->GetPosition(), {7, 2, 0}));
    // The owner is the collision mask of 4 set at the start; the refit leaves it alone.
    EXPECT_EQ(volume->GetOwner(), 4u);

    object.Reset();
    // The one reference left is the test's own. Without its object, the volume goes back to the
    // origin.
    EXPECT_EQ(volume->GetRefCount(), 1u) << "the collision manager has let go";
    EXPECT_TRUE(IsNear(volume->GetPosition(), {0, 0, 0}));
}

}  // namespace
}  // namespace ormo
