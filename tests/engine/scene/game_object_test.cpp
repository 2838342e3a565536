/*
 * Tests game objects through the scene fixture: how the tree is ordered and changed, how walks
 * cope with changes made on the way, how components are made and looked up, and what copies keep.
 * Spy components turn an update or a draw into a callback, which lets a test count calls or remove
 * objects in the middle of a walk. The factory tests fill component tables of their own, apart
 * from the shared one.
 */
#include <functional>
#include <string>

#include "engine/scene/component/basic_component.h"
#include "engine/scene/component/component_factory.h"
#include "tests/engine/scene/scene_fixture.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/platform/broken_contract.h"

namespace ormo {
namespace {

using GameObject = SceneTest;

/// Runs `act` whenever it is updated or drawn.
class CSpyComponent : public CBasicComponent {
public:
    CSpyComponent(ComponentKind kind, std::function<void()> act) : m_act(std::move(act)) { SetType(kind); }
    // Update and Render run the same callback, so one Advance followed by one Render counts as two
    // calls.
    void Update(float) override { m_act(); }
    void Render(ICamera*) override { m_act(); }

private:
    std::function<void()> m_act;
};

// Appends straight to the component list, past AddComponent and the factory, so a spy can pose as
// any kind.
void Spy(IGameObject& object, std::function<void()> act, ComponentKind kind = kComponentSky) {
    object.GetComponents()->Append(CreateObject<CSpyComponent>(kind, std::move(act)));
}

TEST_F(GameObject, SettersReachOnlyTheObjectButEventsReachItsDescendants) {
    const auto parent = Add("the old parent");
    const auto child = Add("child", parent);
    const auto heard = Listen(*child);
    // Spaces in a name turn into underscores, so a lookup has to use the changed name.
    EXPECT_EQ(parent->GetName(), "the_old_parent");

    parent->SetVisible(false);
    EXPECT_TRUE(child->IsVisible());
    // SetVisible above changed the parent alone. The same change sent as an event is passed down,
    // so the child hides as well.
    parent->SendToListeners({CLASS_OBJECT, OBJECT_HIDE});
    EXPECT_FALSE(child->IsVisible());
    EXPECT_THAT(heard->TakeTypes(), ElementsAre(OBJECT_HIDE));

    parent->Run();
    parent->Run();
    EXPECT_THAT(heard->TakeTypes(), ElementsAre(SCENE_RUN, SCENE_RUN));
}

TEST_F(GameObject, AttachingAndDetachingKeepThePlaceInTheWorld) {
    const auto parent = Add("parent");
    const auto child = m_scene->CreateObject("child");
    parent->Translate({4, 0, 0}, kCombineReplace);
    child->Translate({10, 0, 0}, kCombineReplace);
    // Has to be set before AddChild, which then converts the child's position into the parent's
    // frame.
    child->SetAttachToParentFrame(true);

    ASSERT_TRUE(parent->AddChild(child));
    // The child stands at 10 in the world and the parent at 4, so its own position becomes 10 - 4
    // = 6. Moving the parent up by 1 then takes the child along to (10, 1, 0).
    EXPECT_TRUE(IsNear(child->GetFrame()->GetMatrix().GetPos(), {6, 0, 0}));
    parent->Translate({0, 1, 0}, kCombineAfter);
    EXPECT_TRUE(IsNear(GetWorldPos(*child), {10, 1, 0}));

    // Detaching turns the position back into a world position, so the parent's next move no longer
    // reaches the child. The attach setting itself survives.
    EXPECT_TRUE(parent->RemoveChild(child));
    parent->Translate({0, 1, 0}, kCombineAfter);
    EXPECT_TRUE(IsNear(GetWorldPos(*child), {10, 1, 0}));
    EXPECT_TRUE(child->GetAttachToParentFrame());
}

TEST_F(GameObject, OrdersChildrenAndRefusesRepeatsAndLoops) {
    const auto root = Add("root");
    const auto a = Add("a", root);
    const auto a1 = Add("a1", a);
    Add("b", root);
    // A negative index counts from the end: with a and b present, -1 puts "middle" before b. One
    // that reaches past the start, such as -9, is clamped to the front.
    EXPECT_TRUE(root->InsertChild(-1, m_scene->CreateObject("middle")));
    EXPECT_TRUE(root->InsertChild(-9, m_scene->CreateObject("first")));

    // Refused are a child that is already there, the object itself and an ancestor, since a loop
    // would make the walks endless.
    EXPECT_FALSE(root->AddChild(a));
    EXPECT_FALSE(root->AddChild(root));
    EXPECT_FALSE(a1->AddChild(root));
    // An object may have two parents. The walk at the end still finds a1 under a, so adding it
    // elsewhere did not take it away from there.
    EXPECT_TRUE(Add("second parent")->AddChild(a1));
    EXPECT_FALSE(a1->InsertChild(0, root));
    EXPECT_THAT(GetNames(root->CreateIterator()), ElementsAre("root", "first", "a", "a1", "middle", "b"));
}

TEST_F(GameObject, WalksSkipWhatIsRemovedOnTheWay) {
    Texts visits;
    IGameObject* root = Add("root");
    Spy(*root, [&] {
        visits.push_back("root");
        // Removes the very component whose callback is running, so the walk has to keep it alive
        // until the callback returns.
        EXPECT_TRUE(root->RemoveComponent(kComponentSky));
        EXPECT_TRUE(root->RemoveComponent(kComponentFont));
    });
    Spy(
        *root, [&] { visits.push_back("removed component"); }, kComponentFont);
    Spy(*Add("a", root), [&] {
        visits.push_back("a");
        // The first call removes a itself, which moves b to index 0, so the second removes b. Then
        // root leaves the scene, yet c, still its child, must be visited and the walk must go on
        // to "next".
        EXPECT_TRUE(root->RemoveChild(root->GetChildren()->Get(0)));
        EXPECT_TRUE(root->RemoveChild(root->GetChildren()->Get(0)));
        m_scene->RemoveObject(root);
    });
    Spy(*Add("b", root), [&] { visits.push_back("removed child"); });
    Spy(*Add("c", root), [&] { visits.push_back("c"); });
    Spy(*Add("next"), [&] { visits.push_back("next"); });

    m_scene->Advance(0.1f);
    EXPECT_THAT(visits, ElementsAre("root", "a", "c", "next"));
}

TEST_F(GameObject, IteratorSkipsWhatIsRemovedOnTheWay) {
    const auto root = Add("root");
    const auto a = Add("a", root);
    Add("b", root);
    const auto gone = Add("gone");
    Add("last");

    const auto walk = m_scene->CreateIterator();
    // Steps over root, so that the following Next stands on a when a is removed.
    walk->Next();
    EXPECT_EQ(walk->Next(), a);
    EXPECT_TRUE(root->RemoveChild(a));
    m_scene->RemoveObject(gone);
    // The walk goes on from the removed object to its former sibling b and passes over "gone",
    // which was removed before it was reached.
    EXPECT_THAT(GetNames(walk), ElementsAre("b", "last"));
    EXPECT_FALSE(walk->Next());
}

TEST_F(GameObject, AdvancingAndDrawingAllocateNothingAndDrawTheChildrenOfAHiddenObject) {
    int parentCalls = 0;
    int childCalls = 0;
    const auto parent = Add("parent");
    Spy(*parent, [&] { ++parentCalls; });
    Spy(*Add("child", parent), [&] { ++childCalls; });
    parent->SetVisible(false);

    // Created after the setup, so that the allocations of Add and Spy are not counted.
    CAllocationCounter allocations;
    parent->Advance(0.1f);
    parent->Render(nullptr);
    EXPECT_EQ(allocations.Take(), 0u);
    // The hidden parent is updated but not drawn, hence 1. Its child gets both calls, because
    // hiding an object does not stop the walk to its children.
    EXPECT_EQ(parentCalls, 1);
    EXPECT_EQ(childCalls, 2);
}

TEST_F(GameObject, HoldsOneComponentOfAKindWithTheGraphicFirst) {
    const auto object = Add("object");
    EXPECT_TRUE(object->AddComponent(kComponentScript));
    EXPECT_TRUE(object->AddComponent(kComponentGraphic));
    // The graphic was added second and still stands at index 0: its place does not depend on the
    // order of adding.
    EXPECT_EQ(object->GetComponents()->Get(0)->GetType(), kComponentGraphic);
    for (const uint32_t refused : {0, 8, 18, 19, 20, 21}) {
        EXPECT_FALSE(object->AddComponent(static_cast<ComponentKind>(refused))) << refused;
    }
}

TEST_F(GameObject, MakesEveryKindThatItsFolderRegistersUnderItsOwnNumber) {
    // Relies on the kinds between these two having numbers without gaps. A kind added beyond the
    // last is not covered until the bound moves. Every kind gets a fresh object, so none meets
    // another's component.
    for (uint32_t kind = kComponentWorld; kind <= kComponentExpression; ++kind) {
        SCOPED_TRACE(GetComponentKindName(kind));
        const auto component = Add("object")->AddComponent(static_cast<ComponentKind>(kind));
        ASSERT_TRUE(component);
        EXPECT_EQ(component->GetType(), kind);
    }
}

TEST_F(GameObject, AKindThatNoFolderRegisteredIsABrokenContractWhereANumberThatIsNoKindIsRefused) {
    const auto object = Add("object");
    EXPECT_FALSE(object->AddComponent(static_cast<ComponentKind>(21)));

    // Starts empty, and just the scene's own kinds are filled in. Kinds that other folders
    // register have no maker in this table.
    ComponentKinds sceneOnly{};
    RegisterSceneComponentKinds(sceneOnly);
    const auto factory = CreateObject<CComponentFactory>(sceneOnly);
    EXPECT_TRUE(factory->CreateComponent(kComponentScript, object, false));
    // A number that is no kind, and the info kind, quietly give null. A real kind without a maker
    // is a mistake in the setup and breaks the contract instead.
    EXPECT_FALSE(factory->CreateComponent(static_cast<ComponentKind>(21), object, false));
    EXPECT_FALSE(factory->CreateComponent(kComponentInfo, object, false));
    // One kind of the subsystems' and one of the menus'.
    for (const ComponentKind kind : {kComponentSky, kComponentMenu}) {
        const std::string name(GetComponentKindName(kind));
        SCOPED_TRACE(name);
        EXPECT_BROKEN_CONTRACT(factory->CreateComponent(kind, object, false),
                               "no maker of the component kind " + name + " was registered");
    }
}

TEST_F(GameObject, AFactoryMakesByItsOwnTableAndDropsAComponentThatRefusesItsInit) {
    // Static, so that the lambda can count without a capture. With a capture it would no longer
    // convert to a plain function pointer.
    static int made = 0;
    // A basic component refuses to be bound to an owner.
    constexpr ComponentMaker kMakeSpy = [] {
        ++made;
        return OrmoPtr<IComponent>(CreateObject<CSpyComponent>(kComponentSky, [] {}));
    };
    ComponentKinds own{};
    RegisterComponentKind(own, kComponentSky, kMakeSpy);
    // The maker supplies a component, but binding it to its owner fails, so the factory returns
    // null. The count of 1 shows that the maker did run.
    EXPECT_FALSE(CreateObject<CComponentFactory>(own)->CreateComponent(kComponentSky, Add("object"), false));
    EXPECT_EQ(made, 1);
}

TEST_F(GameObject, ATableOfKindsIsFilledOnceAndNeverAfterItWasRead) {
    ComponentKinds own{};
    RegisterSceneComponentKinds(own);
    EXPECT_BROKEN_CONTRACT(RegisterSceneComponentKinds(own), "a maker of script was registered twice");
    // Called for its effect: from the first read on, the shared table is closed to further
    // filling.
    GetComponentKinds();
    EXPECT_BROKEN_CONTRACT(GetComponentKindsToFill(), "the table of component kinds was filled after it was read");
}

TEST_F(GameObject, BuiltInPropertiesReachTheObjectAndOutliveIt) {
    // Not added to the scene, so that the Reset below lets go of the last reference.
    auto object = m_scene->CreateObject("object");
    object->Translate({1, 2, 3}, kCombineReplace);
    const auto x = object->GetComponentProperty(kComponentPos, "x");
    const auto visible = object->GetComponentProperty(kComponentInfo, "visible");

    EXPECT_EQ(GetText(*object, kComponentPos, "y"), "2.000000");
    // Property names are case-sensitive.
    EXPECT_FALSE(object->GetComponentProperty(kComponentInfo, "Visible"));
    EXPECT_TRUE(SetPropertyFromText(x, "5"));
    EXPECT_TRUE(SetPropertyFromText(visible, "0"));
    EXPECT_TRUE(IsNear(GetWorldPos(*object), {5, 2, 3}));
    EXPECT_FALSE(object->IsVisible());

    object.Reset();
    // Both properties outlive the object and stay callable. Setting the position now reports
    // false, while the visible flag still accepts a value.
    EXPECT_FALSE(SetPropertyFromText(x, "6"));
    EXPECT_TRUE(SetPropertyFromText(visible, "1"));
}

TEST_F(GameObject, CopiesKeepValuesAndSettingsUnderANewId) {
    const auto source = Add("source");
    Give(*source, kComponentVariables, {{"numVars", "1"}, {"var0Value", "7"}});
    source->SetMirrorLOD(2);
    Add("child", source);
    // The object with a world component is left out of the deep copy, while its sibling "child" is
    // copied.
    Give(*Add("level", source), kComponentWorld);

    const auto copy = source->CloneDeep();
    EXPECT_NE(copy->GetId(), source->GetId());
    EXPECT_EQ(copy->GetMirrorLOD(), 2);
    EXPECT_EQ(GetText(*copy, kComponentVariables, "var0"), "7");
    EXPECT_THAT(GetNames(copy->CreateIterator()), ElementsAre("source", "child")) << "a world can't be copied";
    EXPECT_THAT(GetNames(source->Clone()->CreateIterator()), ElementsAre("source"));
}

}  // namespace
}  // namespace ormo
