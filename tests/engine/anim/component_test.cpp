/*
 * Runs the animation and expression components of a game object against real files and a small
 * figure. The first fixture writes a database and two clips and registers the handlers that load
 * them. The second adds an actor with an animation component, a graphic and a probe that listens
 * to the actor's events. The tests start playback by a call or an event, advance the object or the
 * figure, and read the result from bones, texture names, the object's frame or the stop events.
 */
#include <gmock/gmock.h>

#include "engine/anim/animation_factory.h"
#include "engine/anim/spline/spline.h"
#include "engine/components/anim/ianimation_component.h"
#include "engine/components/anim/iexpression_component.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/core/property/property.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/formats/animation_handlers.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/core/iframe.h"
#include "engine/resource/chunks/animation_chunks.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/component/ivariables_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "tests/engine/anim/stage.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

using namespace rig;
using namespace std::string_view_literals;
using testing::ElementsAre;

// Mixes two forms of blend record with incomplete entries. The property without a value yields no
// animation, and the record without a `frameEnd` yields no transition, which leaves three
// animations and two transitions. The `fromAnim` of a `transition` element comes out empty, and
// its other property names are accepted in lower case.
constexpr std::string_view kMoves = R"(<xdb>
  <animation>
    <property name="flags" value="2"/><property name="walk" value="walk.anm"/><property name="rootNode" value="4"/>
  </animation>
  <animation><property name="back" value="back.anm"/><property name="incomplete"/></animation>
  <animation><property name="lost" value="lost.anm"/></animation>
  <recordBlendData fromAnim="WALK" toAnim="back" blendTime="0.5" frameStart="-1" frameEnd="-1"/>
  <recordBlendData fromAnim="back" toAnim="walk" blendTime="9" frameStart="1"/>
  <transition>
    <property name="fromAnim" value="ignored"/><property name="toanim" value="walk"/>
    <property name="blendtime" value="0.25"/>
  </transition>
</xdb>)";

class AnimationFiles : public CStage {
protected:
    AnimationFiles() {
        EXPECT_TRUE(resources->RegisterHandler(GetSystemPtr<CAnmHandler>()));
        EXPECT_TRUE(resources->RegisterHandler(GetSystemPtr<CXdbHandler>()));
        resources->SetBasePath("art\\");
        test::WriteFile("art/figure/moves.xdb", kMoves);
        for (const auto& [file, distance] : {std::pair{"art/figure/walk.anm", 100}, {"art/figure/back.anm", -100}}) {
            CByteWriter stream;
            StreamWriteAnimation(stream, *MakeSlide(distance)->GetAnimation());
            test::WriteFile(file, stream.GetBytes());
        }
    }

    const OrmoPtr<IResourceManager> resources = GetSystemPtr<CResourceManager>();
};

TEST_F(AnimationFiles, ADatabaseLoadsAndSaves) {
    const auto original = resources->LoadAs<IAnimDB>("figure/moves.xdb");
    // Saving takes the path as given, while loading puts the base path in front, so `art\copy.xdb`
    // and `copy.xdb` mean the same file. The copy lies one directory above the original and must
    // still lead to `art\figure\walk.anm`.
    ASSERT_TRUE(resources->Save(original, "art\\copy.xdb"));
    for (const auto& database : {original, resources->LoadAs<IAnimDB>("copy.xdb")}) {
        ASSERT_EQ(database->GetAnimationCount(), 3u);
        EXPECT_EQ(database->FindAnimation("walk")->GetResourcePath(), "art\\figure\\walk.anm");
        EXPECT_EQ(database->FindAnimation("walk")->GetRootNode(), 4);
        EXPECT_EQ(database->FindAnimation("back")->GetFlags(), 2);
        EXPECT_EQ(database->FindAnimation("back")->GetRootNode(), 0);
        EXPECT_EQ(database->FindAnimation("lost")->GetResourcePath(), "");
        // Looking up an animation heeds case, unlike the blend records, where `WALK` applies to
        // `walk`.
        EXPECT_FALSE(database->FindAnimation("Walk"));
        EXPECT_THAT(database->GetTransitions(), ElementsAre(AnimTransition{0.5f, -1, -1, "WALK", "back"},
                                                            AnimTransition{0.25f, -1, -1, "", "walk"}));
    }
    EXPECT_TRUE(resources->Load("figure/moves.xdb")) << "a second user";
}

TEST_F(AnimationFiles, DamagedOnesLoadAsNothing) {
    // The cut falls inside the second animation entry; the complete first entry must not pass for
    // a database.
    test::WriteFile("art/cut.xdb", kMoves.substr(0, 200));
    test::WriteFile("art/cut.anm", test::ReadFile("art/figure/walk.anm").substr(0, 100));
    EXPECT_FALSE(resources->Load("cut.xdb"));
    EXPECT_FALSE(resources->Load("cut.anm"));
    EXPECT_FALSE(resources->Save(MakeSlide(1), "art\\other.xdb"));
}

TEST_F(AnimationFiles, ANumberPastItsRangeFailsTheLoadNamingTheFileTheValueAndTheRange) {
    const struct {
        std::string_view from;
        std::string_view to;
        const char* error;
    } kCases[] = {
        {R"(blendTime="0.5")", R"(blendTime="1e30")",
         R"(bad.xdb error: element "recordBlendData": its "blendTime" "1e30" lies outside 0 to 10 seconds.)"},
        {R"(frameEnd="-1")", R"(frameEnd="-2")",
         R"(bad.xdb error: element "recordBlendData": its "frameEnd" "-2" is not a whole number from -1 to )"
         R"(1000000 frames.)"},
        {R"(value="0.25")", R"(value="nan")",
         R"(bad.xdb error: element "property" named "blendtime": its "value" "nan" is not a finite number.)"},
    };
    for (const auto& [from, to, error] : kCases) {
        std::string text(kMoves);
        // Each `from` has to occur in the text: `find` would otherwise return `npos` and `replace`
        // would throw.
        text.replace(text.find(from), from.size(), to);
        test::WriteFile("art/bad.xdb", text);
        EXPECT_FALSE(resources->Load("bad.xdb")) << to;
        EXPECT_THAT(GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""), testing::HasSubstr(error));
        // Empties the log, so that the next case pops its own error first.
        while (GetSystemPtr<CSystem>()->GetMessageLog()->PopError()) {
        }
    }
}

class AnimationComponent : public AnimationFiles {
protected:
    AnimationComponent() {
        object->AddComponent<IGraphicComponent>()->SetGraphic(figure);
        object->AddListener(probe);
    }

    long TakeStops() { return std::ranges::count(probe->TakeTypes(), SCENE_STOP); }

    const OrmoPtr<IObjectSceneFile> scene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("scene");
    const OrmoPtr<IGameObject> object = scene->CreateObject("actor");
    const OrmoPtr<IAnimationComponent> component = object->AddComponent<IAnimationComponent>();
    const OrmoPtr<IClump> figure = MakeFigure();
    const OrmoPtr<test::CEventProbe> probe = CreateObject<test::CEventProbe>();
};

TEST_F(AnimationComponent, MergesItsSlotsAndBlendsByTheirRecords) {
    ASSERT_TRUE(component->SetPropertyText("numAnims", "1"));
    ASSERT_TRUE(component->SetPropertyText("anim0ResourcePath", "figure/moves.xdb"));
    EXPECT_FALSE(component->SetPropertyText("anim1Name", "none"));
    // The database in slot 0 already has this name, so the count stays at 3 and the earlier slot's
    // `walk` is the one that plays.
    component->AddSlot("walk", MakeSlide(5));
    EXPECT_EQ(component->GetAnimationCount(), 3u);
    // A record with an empty `fromAnim` fits whatever plays before, so the 0.25 of the last record
    // applies.
    EXPECT_EQ(component->FindTransition("back", "walk")->blendTime, 0.25f);

    component->PlayAnimationByName("walk", 0);
    const auto name = CreateObject<CByteSeq>();
    CopyStringToByteSeq("back", *name);
    object->SendToListeners({.eventClass = CLASS_OBJECT, .eventType = OBJECT_PLAY_ANIM, .value = 1, .object1 = name});
    // Discards the events heard so far, so that the count below covers the blend and the end of
    // `back`.
    probe->TakeTypes();
    figure->Advance(0.4f);
    // The `WALK` record gives a fade of 0.5 seconds, 0.8 of it done after 0.4. `walk` stands at 40
    // and `back` at -40, so x is 40 - 80 * 0.8 = -24.
    EXPECT_NEAR(GetPosition(*figure, kRoot).x, Lerp(40, -40, 0.8f), 1e-3f);
    figure->Advance(0.7f);
    EXPECT_EQ(TakeStops(), 1);

    // Removing the database takes its records along and uncovers the `walk` of the other slot.
    component->RemoveSlot(0);
    EXPECT_EQ(component->GetAnimationCount(), 1u);
    EXPECT_FALSE(component->FindTransition("walk", "walk"));
}

TEST_F(AnimationComponent, ACopyLoadsItsSlotsAgain) {
    component->AddSlotFromPath("walk", "figure/walk.anm", kAnimSlotRemapped);
    const auto copy = QueryPtr<IAnimationComponent>(component->CopyProperties(scene->CreateObject("twin"), false));
    // The copy carries the slots but has no animations until the rebuild. The remapped setting of
    // the slot then shows as the flag on the loaded data.
    EXPECT_EQ(copy->GetAnimationCount(), 0u);
    copy->RebuildDatabase();
    EXPECT_TRUE(QueryPtr<IHierarchicalAnimationData>(copy->FindAnimation("walk")->GetAnimation())->GetFlag());
}

TEST_F(AnimationComponent, CyclesThroughItsEntriesWhateverTheOwnerDoes) {
    for (const char* name : {"a", "b"}) component->AddSlot(name, MakeSlide(1, name));
    object->SendToListeners({CLASS_OBJECT, OBJECT_PLAY_LOOP_ANIMS});
    // After this half second the later checks fall in the middle of a one-second entry, at 1.5 and
    // 2.5 seconds, away from the moment of change.
    Play(500, {object});
    object->Run();
    object->Stop();
    EXPECT_EQ(figure->GetAnimationData()->GetName(), "a");
    figure->Run();
    for (const char* name : {"b", "a"}) {
        Play(1000, {object});
        EXPECT_EQ(figure->GetAnimationData()->GetName(), name);
    }
    object->SendToListeners({CLASS_OBJECT, OBJECT_STOP_LOOP_ANIMS});
    Play(10, {object});
    EXPECT_FALSE(figure->IsRunning());
}

TEST_F(AnimationComponent, MovesItsOwnerAlongASplineFacingAMovingObject) {
    const SplinePointData start{
        .namedPointIndex = 0, .orientationMode = kFaceNamedPoint, .flags = kPointOrientationKey};
    SplinePointData end = start;
    end.position = {100, 0, 0};
    const auto spline = CreateObject<CSpline>();
    // The `sv` suffix keeps the zero that closes the name; a view made from a plain `const char*`
    // would stop before it.
    ASSERT_TRUE(spline->LoadFromData("path", {.count = 2, .duration = 1, .namedPointCount = 1, .type = kSplinePolyline},
                                     std::array{start, end}, "ball\0"sv));
    const auto ball = scene->CreateObject("ball");
    scene->AddObject(ball);
    // The scale must survive the turning: the facing axis comes out 2 long, not 1.
    object->GetFrame()->Scale({2, 2, 2}, kCombineReplace);
    component->AddSlot("ride", spline);
    component->PlayAnimationByIndex(0, 1);

    // The ball stands straight beside the spot the rider reaches, 25 and then 50, and changes
    // sides in between, so the facing has to follow the ball's present place.
    for (const auto& [x, side] : {std::pair{25.0f, 1.0f}, {50.0f, -1.0f}}) {
        ball->Translate({x, 0, 70 * side}, kCombineReplace);
        object->Advance(0.25f);
        EXPECT_TRUE(IsNear(object->GetFrame()->GetMatrix().GetPos(), {x, 0, 0}));
        EXPECT_TRUE(IsNear(object->GetFrame()->GetMatrix().GetAt(), {0, 0, 2 * side}));
    }
    EXPECT_EQ(TakeStops(), 0);
    Play(600, {object});
    EXPECT_EQ(TakeStops(), 1);
}

TEST_F(AnimationComponent, PlaysAnEventStreamOnTheMaterialThatItsVariablesName) {
    const auto variables = object->AddComponent<IVariablesComponent>();
    for (const auto& [name, value] : {std::pair{"animName", "lips"}, {"targetMaterial", "mouth"}}) {
        variables->AddVariable(name, kPropertyString, "");
        EXPECT_TRUE(variables->SetString(name, value));
    }
    component->AddSlot("lips", MakeFlipBook("lips"));
    component->AddSlot("talk", MakeStream({{0.1f, EXPR_CHANGE_TEXTURE, 2}, {0.3f, EXPR_CHANGE_TEXTURE, 0}}));
    // The stream lasts 0.3 seconds, so two loops end at 0.6. At 0.5 the second loop stands at 0.2,
    // past its change to texture 2; at 0.7 the material has its own texture back.
    component->PlayAnimationByName("talk", 2);
    Play(500, {object});
    EXPECT_EQ(GetFace(*figure), "eyes lips2");
    Play(200, {object});
    EXPECT_EQ(GetFace(*figure), "eyes mouth");
    EXPECT_EQ(TakeStops(), 1);
}

TEST_F(AnimationComponent, ExpressionSlotsAreEditedAndCopiedThroughProperties) {
    const auto expressions = object->AddComponent<IExpressionComponent>();
    for (const char* count : {"3", "2"}) EXPECT_TRUE(expressions->SetPropertyText("numExps", count));
    EXPECT_EQ(expressions->GetPropertyNames()->GetSize(), 10u);
    EXPECT_TRUE(expressions->SetPropertyText("exp1name", "blink"));
    // The three letters before the index are not compared, so this sets the texture of slot 1, the
    // one just named `blink`.
    EXPECT_TRUE(expressions->SetPropertyText("abc1texture", "eyes.txa"));
    for (const char* name : {"exp3name", "exp-1name"}) EXPECT_FALSE(expressions->SetPropertyText(name, "x"));

    // Copied without an object, the slots are there but have nothing to play on, unlike the
    // original's.
    const auto copy = QueryPtr<IExpressionComponent>(expressions->CopyProperties(nullptr, true));
    EXPECT_EQ(copy->FindSlot("blink")->GetTexture(), "eyes.txa");
    EXPECT_EQ(copy->GetSlot(1)->GetMaterial(), "undefined");
    EXPECT_FALSE(copy->NewSlot("blink"));
    EXPECT_FALSE(copy->PlayExpression(1));
    EXPECT_EQ(expressions->PlayExpression(1)->GetChannel(), static_cast<int32_t>(EXPR_CHANGE_EYE));
}

}  // namespace
}  // namespace ormo
