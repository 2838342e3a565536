// Event scripts and union objects.

#include "engine/components/anim/ianimation_component.h"
#include "engine/scene/script/event_script.h"
#include "tests/engine/scene/scene_fixture.h"

namespace ormo {
namespace {

using ToolObjects = SceneTest;

TEST_F(ToolObjects, AnAnimationComponentPlaysATimedScript) {
    const auto door = Add("door");
    const auto lamp = Add("lamp");
    const auto script = QueryPtr<IEventScript>(GetSystemPtr<CEventManager>()->CreateEventScript("blink"));
    for (const char* line : {"raise MYSELF CLASS_OBJECT OBJECT_HIDE 0", "raise lamp CLASS_OBJECT OBJECT_HIDE 0",
                             "raise lamp CLASS_OBJECT OBJECT_SHOW 0"}) {
        script->GetCommands()->Append(CVaskParser::ParseCommand(line));
    }
    using enum EventScriptAction::Kind;
    // Command 99 is past the three that exist; it is passed over and the script goes on. The wait
    // of 0 does not hold up the first update, so both objects are hidden in it.
    script->GetActions() = {{kRunCommand, 0}, {kWait, 0, 0},    {kRunCommand, 99},
                            {kRunCommand, 1}, {kWait, 0, 0.5f}, {kRunCommand, 2}};
    const auto animations = door->AddComponent<IAnimationComponent>();
    animations->AddSlot("blink", script);
    animations->PlayAnimationByName("blink", 1);

    std::vector<bool> lampShown;
    for (int frame = 0; frame < 6; ++frame) {
        animations->Update(0.25f);
        lampShown.push_back(lamp->IsVisible());
        EXPECT_FALSE(door->IsVisible());
    }
    // The wait of 0.5 keeps the lamp hidden through four updates of 0.25, and the fifth shows it.
    EXPECT_THAT(lampShown, ElementsAre(false, false, false, false, true, true));
}

TEST_F(ToolObjects, AUnionOffersAndChangesWhatItsMembersShare) {
    const auto first = Add("first");
    const auto second = Add("second");
    const auto child = Add("child", second);
    Give(*first, kComponentScript);
    Give(*first, kComponentCollision, {{"radius", "50"}, {"maskReceiveCollision", "1"}});
    Give(*second, kComponentCollision, {{"radius", "50"}, {"maskReceiveCollision", "2"}});
    const auto members = CreateObject<CGameObjectSeq>();
    members->Append(first);
    members->Append(second);
    const auto both = m_warehouse->CreateUnionGameObject(members);

    // The second member has no script component, so collision is the one they share.
    EXPECT_EQ(both->GetComponents()->GetSize(), 1u);
    EXPECT_EQ(GetText(*both, kComponentCollision, "radius"), "50.000000");
    EXPECT_TRUE(both->SetComponentProperty(kComponentCollision, "radius", MakeValue(70.0f)));
    EXPECT_EQ(GetText(*second, kComponentCollision, "radius"), "70.000000");
    // The masks are 1 and 2, so there is no common value to change; the call is refused and first
    // keeps its 1.
    EXPECT_FALSE(both->SetComponentProperty(kComponentCollision, "maskReceiveCollision", MakeValue(uint32_t{4})));
    EXPECT_EQ(GetText(*first, kComponentCollision, "maskReceiveCollision"), "1");

    both->SetVisible(false);
    // The child is no member; it goes hidden with its parent, second.
    EXPECT_FALSE(first->IsVisible() || child->IsVisible() || both->IsVisible());

    // It stands for its members but is none of them: no object takes it as a child, and a walk that meets it ends
    // there.
    EXPECT_FALSE(first->AddChild(both));
    EXPECT_FALSE(first->InsertChild(0, both));
    // Neither refused call left anything below first.
    EXPECT_THAT(GetNames(first->CreateIterator()), ElementsAre("first"));
    m_scene->AddObject(both);
    // The union appears once, with its empty name, and its members are not walked a second time
    // through it.
    EXPECT_THAT(GetNames(m_scene->CreateIterator()), ElementsAre("first", "second", "child", ""));
    // Both calls work on the scene with the union in it and have to return.
    m_scene->Reindex();
    m_scene->Advance(0.1f);
}

}  // namespace
}  // namespace ormo
