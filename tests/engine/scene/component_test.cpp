#include "engine/anim/spline/ispline.h"
#include "engine/collision/icollision_volume.h"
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
        const auto component = Give(*object, kind, {{count, "5"}, {count, "2"}});
        EXPECT_FALSE(component->SetPropertyText(count, "-1"));
        EXPECT_FALSE(component->SetProperty(count, MakeValue(uint8_t{9})));
        EXPECT_EQ(GetText(*object, kind, count), "5");
        component->SetPropertyText(count, "0");
        EXPECT_EQ(component->GetPropertyNames()->GetSize(), 1u);
    }
}

TEST_F(Component, VariablesAnswerOnlyToTheirOwnType) {
    const auto object = Add("object");
    const auto variables = object->AddComponent<IVariablesComponent>();
    variables->AddVariable("teamName", kPropertyString, "");
    variables->AddVariable("speed", kPropertyFloat, "mph");
    EXPECT_FALSE(variables->AddVariable("speed", kPropertyInt32, ""));
    EXPECT_FALSE(variables->AddVariable("other", kPropertyUInt32, ""));

    EXPECT_TRUE(variables->SetFloat("speed", 2.5f));
    EXPECT_TRUE(variables->SetString("teamName", "Reds"));
    EXPECT_FALSE(variables->SetInt("speed", 1));
    EXPECT_EQ(variables->GetInt("speed"), 0);
    EXPECT_EQ(variables->GetString("speed"), nullptr);
    EXPECT_STREQ(variables->GetString("teamName"), "Reds");

    EXPECT_EQ(GetText(*object, kComponentVariables, "speed"), "2.500000");
    EXPECT_EQ(GetText(*object, kComponentVariables, "teamName"), "teamName") << "read as variable 0's name";
    EXPECT_EQ(GetText(*object, kComponentVariables, "var7Value"), "(none)");
}

TEST_F(Component, VariablesKeepTheirValuesInACopyAfterARemoval) {
    const auto object = Add("object");
    Give(*object, kComponentVariables, {{"numVars", "3"}, {"var1Value", "11"}, {"var2Value", "22"}});
    EXPECT_TRUE(object->GetComponent<IVariablesComponent>()->RemoveVariable("var0"));

    const auto copied = object->Clone()->GetComponent<IVariablesComponent>();
    EXPECT_EQ(copied->GetInt("var1"), 11);
    EXPECT_EQ(copied->GetInt("var2"), 22);
}

TEST_F(Component, SplineSlotsLoadTheirFilesAndReportMissingOnes) {
    test::WriteFile("rail.spl", datagen::EncodeSpl({.points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 1}, {3, 0, 0}}}));
    const auto splines = QueryPtr<ISplineComponent>(Give(*Add("object"), kComponentSpline,
                                                         {{"numSplines", "13"},
                                                          {"spline12Name", "rail"},
                                                          {"spline12ResourcePath", "rail.spl"},
                                                          {"spline0ResourcePath", ""}}));
    ASSERT_EQ(splines->FindSlot("rail"), splines->GetSlot(12));
    EXPECT_EQ(CountLoggedErrors(), 0u);

    EXPECT_TRUE(m_resources->Save(splines->GetSlot(12)->GetSpline(), "copy.spl"));
    EXPECT_EQ(test::ReadFile("copy.spl"), test::ReadFile("rail.spl"));

    EXPECT_FALSE(splines->AddSlot("lost", "lost.spl")->GetSpline());
    EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""),
                HasSubstr("Unable to load spline slot 'lost' resource 'lost.spl'!"));
}

TEST_F(Component, RadiusZeroFitsTheSameSphereToTheModel) {
    WriteBoxModel("box.dff", {-1, 0, -3}, {1, 4, 3});
    auto object = m_scene->CreateObject("object");
    Give(*object, kComponentCollision, {{"maskGiveCollision", "4"}, {"radius", "9"}, {"type", "0"}});
    const auto volume = object->GetComponent<ICollisionComponent>()->GetVolume();
    Give(*object, kComponentGraphic, {{"resourcePath", "box.dff"}});

    Give(*object, kComponentCollision, {{"radius", "0"}, {"offsetX", "7"}});
    EXPECT_FLOAT_EQ(volume->GetBoundingRadius(), 3);
    EXPECT_TRUE(IsNear(volume->GetPosition(), {7, 2, 0}));
    EXPECT_EQ(volume->GetOwner(), 4u);

    object.Reset();
    EXPECT_EQ(volume->GetRefCount(), 1u) << "the collision manager has let go";
    EXPECT_TRUE(IsNear(volume->GetPosition(), {0, 0, 0}));
}

}  // namespace
}  // namespace ormo
