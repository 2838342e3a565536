/*
 * Drives a scene through its public calls and checks lookups, groups, collision events, picks and
 * drawn pixels. Tests without drawing share the SceneTest fixture, plain or with the moving
 * capsule that SceneCollision adds. There, a step moves the capsule and advances the scene, whose
 * pass sends events to the listeners a test has attached. SceneDrawing instead writes small
 * models, renders them through a camera and reads single pixels of the captured picture. The last
 * two tests take the scene manager from the engine and follow object lifetimes through weak
 * pointers.
 */
#include <functional>

#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/scene/component/icollision_component.h"
#include "engine/scene/object/game_object.h"
#include "engine/scene/scene_manager.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

using Scene = SceneTest;

TEST_F(Scene, ReindexFindsDescendantsAndTheNextFreeId) {
    const auto parent = m_scene->CreateObject("parent", nullptr, 7);
    ASSERT_TRUE(parent->AddChild(m_scene->CreateObject("child", nullptr, 3)));
    m_scene->AddObject(parent);
    // AddObject does not make descendants findable by name; the walk in Reindex does.
    EXPECT_FALSE(m_scene->FindObject("child"));

    m_scene->Reindex();
    EXPECT_TRUE(m_scene->FindObject("child"));
    // One past the highest id in the tree, children included: ids 7 and 3 give 8, not the first
    // gap.
    EXPECT_EQ(m_scene->NextObjectId(), 8u);
}

TEST_F(Scene, ARenderListThatIsNotThereOrASecondInitIsABrokenContract) {
    const auto object = CreateObject<CGameObject>();
    ASSERT_TRUE(object->Init("once"));
    // The calls sit in lambdas so that they run inside EXPECT_BROKEN_CONTRACT and not while the
    // table is built. Valid lists run from 0 to 9.
    const struct {
        const char* what;
        std::function<void()> call;
        const char* text;
    } kCalls[] = {
        {"flags of a list past the last", [&] { m_scene->SetRenderListFlags(kRenderListCount, 0); },
         "render list 10 of 10"},
        {"flags of a negative list", [&] { m_scene->GetRenderListFlags(-1); }, "render list -1 of 10"},
        {"an object initialised twice", [&] { (void)object->Init("twice"); }, "object \"once\" is initialised already"},
    };
    for (const auto& call : kCalls) {
        SCOPED_TRACE(call.what);
        EXPECT_BROKEN_CONTRACT(call.call(), call.text);
    }
}

TEST_F(Scene, GroupsActOnTheirMembers) {
    const auto group = m_scene->CreateGroup("group");
    EXPECT_EQ(group->GetVisibleState(), kGroupMixed);
    const auto a = Add("a");
    const auto b = Add("b");
    // Setting the group that a already has moves it to the end and adds no second entry, hence b
    // before a.
    for (IGameObject* member : {a, b, a}) member->SetGroup(group);
    EXPECT_THAT(group->GetMembers()->Items(), ElementsAre(b, a));

    group->SetVisible(false);
    a->SetActive(false);
    EXPECT_EQ(group->GetVisibleState(), kGroupAllOff);
    EXPECT_EQ(group->GetActiveState(), kGroupMixed);
    a->SetGroup(nullptr);
    EXPECT_EQ(group->GetActiveState(), kGroupAllOn);
}

// Ties a capsule volume to a skater object. The capsule takes its place from m_placement through a
// pointer, so tests move the matrix and not the skater.
class SceneCollision : public SceneTest {
protected:
    SceneCollision() {
        m_capsule->SetOwner(1);
        m_capsule->SetFrame(&m_placement);
        EXPECT_TRUE(m_scene->AddCollisionVolume(m_capsule, m_skater));
    }

    OrmoPtr<IGameObject> AddTrigger(std::string_view name) {
        const auto trigger = Add(name);
        Give(*trigger, kComponentCollision, {{"radius", "50"}});
        m_scene->Reindex();
        return trigger;
    }

    void Step(float distance) {
        // UpdateTransform comes before the move, so that the pass in Advance sees a matrix that
        // has changed since. Distance 0 gives no hit.
        m_capsule->UpdateTransform();
        m_placement.Translate({distance, 0, 0}, kCombineAfter);
        m_scene->Advance(0.1f);
    }

    CMatrix m_placement;
    OrmoPtr<IGameObject> m_skater = Add("skater");
    OrmoPtr<ICollCapsule> m_capsule = GetSystemPtr<CCore>()->GetCollisionMgr()->CreateCapsuleVolume({}, 20, 100);
};

TEST_F(SceneCollision, AMovingCapsuleHitsATriggerOnceAFrame) {
    const auto trigger = AddTrigger("trigger");
    const auto far = AddTrigger("far");
    far->Translate({900, 0, 0}, kCombineReplace);
    const auto heard = Listen(*trigger);
    // This probe listens to the whole event class through the queue and gets nothing until Tick,
    // while heard gets its events during the step.
    const auto queued = CreateObject<test::CEventProbe>();
    const auto events = GetSystemPtr<CEventManager>();
    events->RegisterReceiver({CLASS_OBJECT}, queued);
    EXPECT_FALSE(m_scene->AddCollisionVolume(m_capsule, m_skater));

    // Four frames give two hits: the first brings SCENE_BEGIN alone and the third does not move,
    // which leaves the second and the fourth.
    for (const float distance : {1, 1, 0, 1}) Step(distance);
    EXPECT_THAT(heard->TakeTypes(), ElementsAre(SCENE_BEGIN, OBJECT_COLLISION, OBJECT_COLLISION));
    events->Tick();
    ASSERT_EQ(queued->events.size(), 2u);
    EXPECT_EQ(QueryPtr<IGameObject>(queued->events[0].object1), m_skater);
    EXPECT_EQ(QueryPtr<IGameObject>(queued->events[0].object2), trigger);

    Give(*trigger, kComponentCollision, {{"maskReceiveCollision", "2"}});
    Step(1);
    EXPECT_THAT(heard->events, IsEmpty());
}

TEST_F(SceneCollision, ListenersMayRemoveVolumesDuringThePass) {
    const auto first = AddTrigger("first");
    const auto removed = AddTrigger("removed");
    const auto third = AddTrigger("third");
    const auto last = AddTrigger("last");
    Step(0);
    // This hit removes the volume being handled and the one after it, so the pass loses both its
    // current and its next entry.
    Listen(*first)->react = [&](const Event&) {
        EXPECT_TRUE(first->RemoveComponent(kComponentCollision));
        EXPECT_TRUE(removed->RemoveComponent(kComponentCollision));
    };
    Listen(*third)->react = [&](const Event&) { EXPECT_TRUE(m_scene->RemoveCollisionVolume(m_capsule)); };
    const auto heard = Listen(*m_skater);

    Step(1);
    // Of four triggers, first and third are hit. A hit on removed would be the second event, in
    // the place where third is expected.
    ASSERT_EQ(heard->events.size(), 2u);
    EXPECT_EQ(QueryPtr<IGameObject>(heard->events[1].object2), third);
}

TEST_F(SceneCollision, AListenerMayReindexTheScene) {
    const auto heard = Listen(*AddTrigger("trigger"));
    Step(0);
    // Reindex runs in the middle of the pass; a single collision shows that the hit is neither
    // repeated nor lost.
    heard->react = [&](const Event&) { m_scene->Reindex(); };
    Step(1);
    EXPECT_THAT(heard->TakeTypes(), ElementsAre(SCENE_BEGIN, OBJECT_COLLISION));
}

// A pick target that is no game object. Its box lies at z 90 to 91, behind both model boxes of the
// test.
class CHandle : public virtual IPickTarget {
public:
    OrmoPtr<IBox> GetBoundingBox() override { return CreateObject<CBox>(CVector3(-1, -1, 90), CVector3(1, 1, 91)); }
    void OnPicked() override { ++picks; }
    int picks = 0;
};

TEST_F(Scene, PicksTheNearestBoxOnARay) {
    WriteBoxModel("box.dff", {-1, -1, -1}, {1, 1, 1});
    const auto far = Add("far");
    const auto near = Add("near");
    for (const auto& [object, z] : {std::pair{far, 20.f}, {near, 10.f}}) {
        Give(*object, kComponentGraphic, {{"resourcePath", "box.dff"}});
        // The model spans -1 to 1, so the boxes cover z 19 to 21 and 9 to 11.
        object->Translate({0, 0, z}, kCombineReplace);
    }
    EXPECT_EQ(m_scene->Pick({}, kAxisZ, true), near);
    // A zero direction tests the start point itself, which lies in the far box.
    EXPECT_EQ(m_scene->Pick({0, 0, 20}, {}, true), far);
    EXPECT_FALSE(m_scene->Pick({}, -kAxisZ, true));
    // On this ray x equals z, so it passes the near box at x 9 or more, while the box ends at x 1.
    EXPECT_FALSE(m_scene->Pick({}, {1, 0, 1}, true));
    near->SetActive(false);
    EXPECT_EQ(m_scene->Pick({}, kAxisZ, true), far);

    const auto handle = CreateObject<CHandle>();
    m_scene->AddPickTarget(handle);
    // With false, inactive objects count too and the handle is passed over.
    EXPECT_EQ(m_scene->Pick({}, kAxisZ, false), near);
    // With true, the handle at z 90 is told although the far box at z 20 is nearer. The result is
    // empty because the handle is no game object.
    EXPECT_FALSE(m_scene->Pick({}, kAxisZ, true));
    EXPECT_EQ(handle->picks, 1);
}

class SceneDrawing : public test::CRenderTest {
protected:
    void SetUp() override {
        CRenderTest::SetUp();
        m_scene = GetSystemPtr<CObjectWarehouse>()->CreateObjectSceneFile("test.osf");
        m_camera = GetSystemPtr<CCore>()->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        // Makes one unit one pixel at distance 320: half the width is 0.5 x 320 = 160 units, and
        // the centre pixel is 160, 120.
        m_camera->SetViewWindow(0.5f, 0.375f);
        m_camera->SetNearClip(10);
        m_camera->SetFarClip(1000);
        m_camera->GetFrame()->SetMatrix(CMatrix());
    }

    /// A card that faces the camera, and shows only from that side.
    OrmoPtr<IGameObject> AddCard(const std::string& name, uint32_t rgb, const CVector3& position, const char* opacity) {
        auto card = datagen::MakeQuad({20, -20, 0}, {-20, -20, 0}, {-20, 20, 0}, {20, 20, 0});
        card.SetColor(datagen::Rgb(rgb)).BakeLight({0, 1, 0}, datagen::Rgb(0), datagen::Rgb(0xFFFFFF));
        test::WriteFile(name + ".dff", datagen::EncodeDff({.parts = {{.mesh = card}}}));
        const auto object = m_scene->CreateObject(name);
        Give(*object, kComponentGraphic,
             {{"lightingMethod", "1"}, {"resourcePath", (name + ".dff").c_str()}, {"opacity", opacity}});
        object->Translate(position, kCombineReplace);
        m_scene->AddObject(object);
        return object;
    }

    test::CPicture Draw() {
        m_scene->RebuildRenderLists();
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        m_scene->Render(m_camera);
        EXPECT_TRUE(m_camera->EndRender());
        return Capture();
    }

    OrmoPtr<IObjectSceneFile> m_scene;
    OrmoPtr<ICamera> m_camera;
};

TEST_F(SceneDrawing, AMirroredObjectIsAlsoDrawnReflected) {
    // Height 60 at distance 320 shows in pixel row 120 - 60 = 60. The reflection lies at height
    // -60, so in row 120 + 60 = 180.
    const auto card = AddCard("card", 0xFF0000, {0, 60, 320}, "1");
    const auto red = test::IsColor(255, 0, 0);
    EXPECT_THAT(Draw().At(160, 180), Not(red));

    card->SetMirrored(true);
    const test::CPicture picture = Draw().Save("mirrored_object");
    EXPECT_THAT(picture.At(160, 60), red);
    EXPECT_THAT(picture.At(160, 120), Not(red));
    EXPECT_THAT(picture.At(160, 180), red);
    EXPECT_TRUE(IsNear(GetWorldPos(*card), {0, 60, 320}));
    EXPECT_EQ(m_scene->PickAtPixel(*m_camera, 160, 60, true), card);
}

TEST_F(SceneDrawing, ASortedListDrawsFarToNear) {
    // The glass is nearer but added first. Unsorted, it is drawn before the wall, whose green then
    // cannot show through; sorted, half red over green gives about 128, 127, 0.
    AddCard("glass", 0xFF0000, {0, 0, 200}, "0.5");
    AddCard("wall", 0x00FF00, {0, 0, 300}, "1");
    const auto blended = test::IsColor(128, 127, 0);
    EXPECT_THAT(Draw().At(160, 120), Not(blended));
    for (const uint32_t flags : {kSortByBoxCentre, kSortByPosition}) {
        m_scene->SetRenderListFlags(kDefaultRenderList, flags);
        EXPECT_THAT(Draw().At(160, 120), blended);
    }
}

TEST_F(SceneDrawing, AChildInARegionLoadedLaterIsDrawnAtOnce) {
    AddCard("card", 0xFF0000, {0, 0, 300}, "1");  // for its model file; this scene is not drawn
    // The holder names child id 2 before the instance with that id appears, so the link cannot be
    // made while the holder is read. Slot 14 is the z position.
    test::WriteFile("roof.osf", R"(<osf><region name="Roof" minX="0" minY="0" minZ="0" maxX="1" maxY="1" maxZ="1">
        <instance tmplt="" name="Holder" id="1"><child id="2"/></instance>
        <instance tmplt="" name="Card" id="2"><component name="graphic">
            <property name="lightingMethod" value="1"/><property name="resourcePath" value="card.dff"/></component>
            <transform slot0="1" slot5="1" slot10="1" slot14="300"/></instance></region></osf>)");
    const auto scene = GetSystemPtr<CResourceManager>()->LoadAs<IObjectSceneFile>("roof.osf");
    ASSERT_TRUE(scene);
    scene->FindRegion("Roof")->SetState(kRegionLoad);

    // Drawn through the render lists as they are, without a rebuild.
    ASSERT_TRUE(m_camera->BeginRender(kClearAll));
    scene->Render(m_camera);
    EXPECT_TRUE(m_camera->EndRender());
    EXPECT_THAT(Capture().Save("late_region_child").At(160, 120), test::IsColor(255, 0, 0));
}

TEST(SceneManager, HandsOutNewEmptySequencesThatHoldTheirElements) {
    const OrmoPtr<CSceneManager> scenes = GetSystemPtr<CSceneManager>();
    ASSERT_TRUE(scenes);
    EXPECT_EQ(GetSystemPtr<CSceneManager>(), scenes) << "one for the engine";
    const OrmoPtr<CSceneElementSeq> first = scenes->CreateSceneElementSeq();
    const OrmoPtr<CSceneElementSeq> second = scenes->CreateSceneElementSeq();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetSize(), 0u);

    OrmoPtr<CGameObject> element = CreateObject<CGameObject>();
    const OrmoWeakPtr<CGameObject> watch = element;
    first->Append(element);
    element.Reset();
    // The result of Lock is a temporary that ends with the statement, so the check itself does not
    // keep the element alive.
    EXPECT_TRUE(watch.Lock()) << "the sequence holds what it was given";
    EXPECT_EQ(second->GetSize(), 0u);
    EXPECT_TRUE(first->Erase(0));
    EXPECT_FALSE(watch.Lock());
}

TEST(SceneManager, HandsOutMachinesThatKeepTheirFactoryAndPassOnTheirContext) {
    struct CFactory : ISimpleStateFactory {
        OrmoPtr<ISimpleState> CreateState(uint32_t id, IObject* context) override {
            contexts.push_back(context);
            const OrmoPtr<ISimpleState> state = CreateObject<CSimpleState>();
            state->Init(id, context);
            return state;
        }
        std::vector<IObject*> contexts;
    };
    const OrmoPtr<CSceneManager> scenes = GetSystemPtr<CSceneManager>();

    const OrmoPtr<ISimpleStateMachine> idle = scenes->CreateStateMachine(nullptr, nullptr);
    ASSERT_TRUE(idle) << "a machine without a factory is still a machine";
    idle->PushState(1);
    EXPECT_EQ(idle->GetCurrentStateId(), ISimpleStateMachine::kNoState) << "with nothing to make its states";

    const OrmoPtr<IObject> owner = CreateObject<CGameObject>();
    OrmoPtr<CFactory> factory = CreateObject<CFactory>();
    const OrmoWeakPtr<CFactory> watch = factory;
    const OrmoPtr<ISimpleStateMachine> machine = scenes->CreateStateMachine(owner, factory);
    ASSERT_TRUE(machine);
    factory.Reset();
    ASSERT_TRUE(watch.Lock()) << "the machine holds its factory";
    machine->PushState(3);
    // Makes the factory build a second state, so contexts holds the owner twice, for id 3 and for
    // id 4.
    machine->ChangeState(4);
    EXPECT_EQ(machine->GetCurrentStateId(), 4u);
    EXPECT_EQ(watch.Lock()->contexts, (std::vector<IObject*>{owner.Get(), owner.Get()}));
}

}  // namespace
}  // namespace ormo
