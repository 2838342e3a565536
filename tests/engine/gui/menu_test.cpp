/*
 * Loads a small generated menu scene, plays mouse input into it and compares the menu events that
 * come out, written as short strings such as "enter play". Input is posted to the event manager, a
 * tick delivers it, the scene advances by one frame, and the probe listening on the root collects
 * what the menu reports in m_heard. Frame takes that list away, so an expectation sees just what
 * came since the last take. Letters counted in rendered pictures, and world matrices, check
 * scrolling, captions and transitions.
 */
#include "engine/core/property/property_value.h"
#include "engine/gui/igui_element_component.h"
#include "engine/gui/imenu_component.h"
#include "engine/gui/imenu_transition_component.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/texture/image_handlers.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"
#include "tests/engine/gui/text_fixture.h"
#include "tests/support/engine/event_probe.h"
#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/modelling/scene.h"

namespace ormo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kFrame = 1.0f / 60;

/// "play" spans x -130 to -70 and z -108 to -92, with "arrow" above its right end. The font is listed last.
std::string MenuScene() {
    datagen::CScene scene;
    auto& root = scene.Add("root").AddComponent("menu", {{"nextScenePath", "next.osf"}});
    root.AddComponent("menuTransition", {{"trans1Type", 9}, {"trans1Speed", 800}, {"trans0SfxName", "whoosh"}});
    // At pixel x 245 the mouse tests expect the arrow, which lies 1 unit above play and is listed
    // before it, so a search that took the last match would fail them.
    MakeButton(root.AddChild("arrow"), OnMenuPlane(-75, -100, 1), "b");
    auto& play = MakeButton(root.AddChild("play"), OnMenuPlane(-100, -100), "aaaaaa");
    // The rows of play turn local y into negative world z, so y -50 puts the label at world z -100
    // + 50 = -50, which is pixel (220, 190).
    MakeButton(play.AddChild("label"), {kAxisX, kAxisY, kAxisZ, {0, -50, 0}}, "a").AttachToParent();
    // A width of 40 holds four cells of 10, so the caption wraps into "a", "bbb", "aa" and "aaaa".
    MakeButton(root.AddChild("story"), OnMenuPlane(100, 100), "a bbb aa aaaa")
        .AddComponent(
            "guiElement",
            {{"type", 1}, {"textWidth", 40}, {"textHeight", 5}, {"textJustification", 2}, {"captionOffsetY", 3}})
        .AttachToParent();
    scene.Add("font").AddComponent("font", {{"fontID", "Blocks"}, {"resourcePath", "fonts/blocks.fmp"}});
    return scene.ToOsf();
}

class Menu : public CTextTest {
protected:
    void SetUp() override {
        CTextTest::SetUp();
        ASSERT_TRUE(GetSystemPtr<CObjectWarehouse>());
        test::WriteFile("menu.osf", MenuScene());
        m_scene = Load("menu.osf");
        ASSERT_TRUE(m_scene);
        m_root = m_scene->FindObject("root");
        m_probe->react = [this](const Event& event) {
            if (event.eventClass != CLASS_MENU) return;
            // The event type is the index here, so the order of the words must follow the values
            // of the menu event types.
            constexpr const char* kTypes[] = {"enter ", "exit ", "down ", "click ", "start ", "end "};
            m_heard.push_back(kTypes[event.eventType] + QueryPtr<IGameObject>(event.object1)->GetName());
        };
        m_root->AddListener(m_probe);
        Draw(m_scene.Get());
    }

    static OrmoPtr<IObjectSceneFile> Load(std::string_view name) {
        return GetSystemPtr<CResourceManager>()->LoadAs<IObjectSceneFile>(name);
    }

    /// The menu events that the root's listeners hear in the frame after `mouseEvents`.
    std::vector<std::string> Frame(std::initializer_list<std::pair<InputEventType, float>> mouseEvents = {}) {
        const OrmoPtr<CEventManager> events = GetSystemPtr<CEventManager>();
        for (const auto& [type, value] : mouseEvents) events->PostEvent({CLASS_MOUSE, type, value});
        // The tick comes first, so that the scene advances with the mouse events already delivered
        // and both steps add to the same list.
        events->Tick();
        m_scene->Advance(kFrame);
        return std::exchange(m_heard, {});
    }
    // Takes window pixels. The camera looks straight down and shows one unit per pixel, so in the
    // 640 x 480 window a point of the menu plane is at (320 + x, 240 + z): play covers 190 to 250
    // across and 132 to 148 down.
    std::vector<std::string> MoveTo(float x, float y) {
        return Frame({{IEVENT_AXIS_POS_X, x}, {IEVENT_AXIS_POS_Y, y}});
    }
    std::vector<std::string> Press() { return Frame({{IEVENT_BUTTON_DOWN, 1}}); }
    std::vector<std::string> Release() { return Frame({{IEVENT_BUTTON_UP, 0}}); }

    // The elementId doubles as the index of the transition to play, and the value of 1 is the
    // distance by which a caption delta moves.
    void Send(const char* name, ObjectEventType type, uint32_t elementId = 0, float value = 1) {
        m_scene->FindObject(name)->SendToListeners(
            {.eventClass = CLASS_OBJECT, .eventType = type, .value = value, .elementID = elementId});
    }
    // Letters that cover each other count once. The arrow's "b" lies exactly over the last "a" of
    // play, so the untouched scene gives 6 for play, 1 for the label and 4 for the two visible
    // lines of the story, 11 in all.
    int CountLetters() { return Draw(m_scene.Get()).Count(IsColor(255, 255, 255)) / (8 * 10); }
    CMatrix Place(const char* name) { return m_scene->FindObject(name)->GetFrame()->GetWorldMatrix(); }

    /// Plays a transition to its end and answers how many frames that took.
    int PlayThrough(TransitionIndex index) {
        Send("root", OBJECT_PLAY_MENUTRANSITION, index);
        EXPECT_THAT(std::exchange(m_heard, {}), ElementsAre("start root"));
        // The start is heard at once, without a frame. The count begins at 1 because the frame
        // that brings the end is not counted by the loop, and the limit of 200 keeps a transition
        // that never ends from hanging the test.
        int frames = 1;
        while (frames < 200 && Frame() != std::vector<std::string>{"end root"}) ++frames;
        return frames;
    }

    OrmoPtr<IObjectSceneFile> m_scene;
    OrmoPtr<IGameObject> m_root;
    OrmoPtr<test::CEventProbe> m_probe = CreateObject<test::CEventProbe>();
    std::vector<std::string> m_heard;
};

TEST_F(Menu, ReportsTheElementUnderTheMouse) {
    EXPECT_THAT(MoveTo(189, 140), IsEmpty());
    EXPECT_THAT(MoveTo(191, 140), ElementsAre("enter play"));
    EXPECT_THAT(Press(), ElementsAre("down play"));
    EXPECT_THAT(Release(), ElementsAre("click play", "enter play"));

    EXPECT_THAT(Press(), ElementsAre("down play"));
    EXPECT_THAT(MoveTo(245, 140), ElementsAre("exit play", "enter arrow"));
    // A click needs the press and the release on the same element. The press was on play, so the
    // arrow is merely left and entered again.
    EXPECT_THAT(Release(), ElementsAre("exit arrow", "enter arrow"));
    EXPECT_THAT(MoveTo(220, 190), ElementsAre("exit arrow")) << "the label is no direct child";

    ResizeWindow(800, 600);
    // The pointer is scaled with the window: 240 of 800 and 175 of 600 are (192, 140) in the 640 x
    // 480 picture, just inside play.
    EXPECT_THAT(MoveTo(240, 175), ElementsAre("enter play"));
}

TEST_F(Menu, APlacedPointerTakesAClickButIsHighlightedOnlyOnceItMoves) {
    const OrmoPtr<IMenuComponent> menu = m_root->GetComponent<IMenuComponent>();
    menu->PlacePointer(191, 140);
    EXPECT_THAT(Frame(), IsEmpty());
    EXPECT_THAT(Press(), ElementsAre("down play"));
    EXPECT_THAT(Release(), ElementsAre("click play", "enter play"));

    menu->PlacePointer(245, 140);
    EXPECT_THAT(Frame(), ElementsAre("exit play")) << "the arrow is announced only once the pointer moves";
    EXPECT_THAT(MoveTo(246, 140), ElementsAre("enter arrow"));
    EXPECT_THAT(MoveTo(247, 140), IsEmpty());
}

TEST_F(Menu, LooksAgainUnderAStillPointerWhenAskedAndTellsOfWhatCameThere) {
    const OrmoPtr<IMenuComponent> menu = m_root->GetComponent<IMenuComponent>();
    Send("arrow", OBJECT_HIDE);
    EXPECT_THAT(MoveTo(245, 140), ElementsAre("enter play"));
    Send("arrow", OBJECT_SHOW);
    EXPECT_THAT(Frame(), IsEmpty()) << "only a move or a request looks again";
    menu->LookUnderPointer(false);
    EXPECT_THAT(Frame(), ElementsAre("exit play", "enter arrow"));
    menu->LookUnderPointer(false);
    EXPECT_THAT(Frame(), IsEmpty()) << "nothing new came";
    menu->LookUnderPointer(true);
    EXPECT_THAT(Frame(), ElementsAre("enter arrow")) << "told once more";

    menu->PlacePointer(191, 140);
    EXPECT_THAT(Frame(), ElementsAre("exit arrow"));
    // Placing the pointer took the highlight off the arrow but did not announce play. Looking
    // again without the retelling flag still tells of it, since it has not been told yet.
    menu->LookUnderPointer(false);
    EXPECT_THAT(Frame(), ElementsAre("enter play")) << "the element that the pointer was placed on";
}

TEST_F(Menu, AButtonsPictureLiesBehindItsCaptionAndTakesTheMouse) {
    const int letters = CountLetters();
    test::WriteFile("plate.png", datagen::CCanvas(128, 64, datagen::Rgb(0x0000FF)).ToPng());
    ASSERT_TRUE(GetSystemPtr<CResourceManager>()->RegisterHandler(GetSystemPtr<CPngHandler>()));
    const OrmoPtr<IComponent> picture = m_scene->FindObject("play")->AddComponent(kComponentGraphic);
    picture->SetPropertyText("renderMethod", "1");
    picture->SetPropertyText("lightingMethod", "1");
    picture->SetPropertyText("resourcePath", "plate.png");

    // The plate is 8192 pixels, of which the six letters of play hide 480. The arrow's letter
    // hides nothing more, as it covers the sixth, and the label lies below the plate.
    EXPECT_EQ(Draw(m_scene.Get()).Count(IsColor(0, 0, 255)), 128 * 64 - 6 * 8 * 10);
    EXPECT_EQ(CountLetters(), letters);
    // Centred on pixel (220, 140), the plate reaches from 156 to 284 across and from 108 to 172
    // down, well beyond the caption on which play was hit before.
    EXPECT_THAT(MoveTo(155, 170), IsEmpty());
    EXPECT_THAT(MoveTo(157, 170), ElementsAre("enter play"));
}

TEST_F(Menu, HiddenAndInactiveThingsDontTakeTheMouse) {
    Send("arrow", OBJECT_HIDE);
    EXPECT_THAT(MoveTo(245, 140), ElementsAre("enter play"));
    Send("play", OBJECT_DEACTIVATE);
    EXPECT_THAT(Press(), IsEmpty());
    EXPECT_THAT(Release(), IsEmpty());
    // Deactivating play did not report that it was left; that comes with the next move.
    EXPECT_THAT(MoveTo(244, 140), ElementsAre("exit play"));
    m_root->SetActive(false);
    // This pixel is the middle of the story, which is itself still active, so the silence comes
    // from the root.
    EXPECT_THAT(MoveTo(420, 340), IsEmpty());
}

TEST_F(Menu, ConsumesTheMouseOnlyWhenItCapturesIt) {
    const auto others = CreateObject<test::CEventProbe>();
    GetSystemPtr<CEventManager>()->RegisterReceiver({CLASS_MOUSE}, others);
    Press();
    // The mode changes between the press and the release, so one probe sees both cases: the press
    // is passed on to it and the release is not.
    m_root->GetComponent<IMenuComponent>()->SetEventMode(kMenuCapturesMouse);
    Release();
    EXPECT_THAT(others->TakeTypes(), ElementsAre(IEVENT_BUTTON_DOWN));
}

TEST_F(Menu, SurvivesAClickThatUnloadsIt) {
    MoveTo(191, 140);
    Press();
    // Drops the last references that the fixture holds to the scene while the menu is still in the
    // middle of reporting. The probe itself stays with the fixture, so the function that is
    // running outlives the scene.
    m_probe->react = [this](const Event&) {
        m_scene.Reset();
        m_root.Reset();
    };
    // Release cannot be used here, because Frame would advance the scene after it has been
    // dropped.
    GetSystemPtr<CEventManager>()->PostEvent({CLASS_MOUSE, IEVENT_BUTTON_UP});
    GetSystemPtr<CEventManager>()->Tick();
    // The font came with the scene, so its absence shows that the scene was really unloaded and
    // not kept by a leftover reference.
    EXPECT_FALSE(m_fonts->FindFont("Blocks"));
}

TEST_F(Menu, AnswersASceneTransitionWithThePath) {
    for (const auto& [which, path] : {std::pair{0u, "next.osf"}, {4u, ""}}) {
        // The event is a named variable because the listener writes its answer into object1. Index
        // 4 has no path in the scene and is still answered with an object, one that holds an empty
        // string.
        Event question{.eventClass = CLASS_OBJECT, .eventType = OBJECT_SCENE_TRANSITION, .elementID = which};
        m_root->SendToListeners(question);
        ASSERT_TRUE(question.object1);
        EXPECT_EQ(ReadByteSeqString(QueryPtr<IByteSeq>(question.object1)), path);
    }
}

TEST_F(Menu, ATextFieldScrollsByLinesAndSaysWhatIsLeft) {
    const auto field = m_scene->FindObject("story")->GetComponent<IGuiElementComponent>();
    EXPECT_EQ(field->GetLineCount(), 4u);
    EXPECT_EQ(field->GetVisibleLineCount(), 2u);
    const int others = CountLetters() - 4;

    const auto probe = CreateObject<test::CEventProbe>();
    m_scene->FindObject("story")->AddListener(probe);
    // The two visible lines hold 3 + 2 letters after the first scroll and 2 + 4 after the second.
    // The third finds the last line already in view and changes nothing.
    for (const int letters : {5, 6, 6}) {
        probe->events.clear();
        field->ScrollForward();
        EXPECT_EQ(CountLetters(), others + letters);
    }
    // The probe is emptied before each scroll, so these are the events of the third one alone: a
    // scroll that cannot move still reports where the text stands.
    EXPECT_THAT(probe->TakeTypes(), ElementsAre(OBJECT_SCROLLED_FORWARD_END, OBJECT_SCROLLED_BACKWARD_AVAILABLE));
    Send("story", OBJECT_SCROLL_BACKWARD);
    EXPECT_EQ(field->GetFirstLine(), 1u);

    field->SetCaptionFont("Unknown");
    EXPECT_EQ(CountLetters(), others);
}

TEST_F(Menu, APressedCaptionMovesRightAndDown) {
    Send("label", OBJECT_CAPTION_DELTA_X);
    Send("label", OBJECT_CAPTION_DELTA_Y);
    const test::CPicture picture = Draw(m_scene.Get());
    // The letter covers pixels 216 to 223 across and 185 to 194 down at rest. Moved by 1 each way
    // it gains (224, 195) and gives up column 216.
    EXPECT_THAT(picture.At(224, 195), IsColor(255, 255, 255));
    EXPECT_THAT(picture.At(216, 190), IsColor(0, 0, 0));
}

TEST_F(Menu, EveryTransitionReportsItsEndAndPutsEverythingBack) {
    const int letters = CountLetters();
    const CMatrix places[] = {Place("play"), Place("story"), Place("label")};
    // A new component replaces the one from the scene, so that the speeds set there have no
    // influence on the frame counts below.
    ASSERT_TRUE(m_root->RemoveComponent(kComponentMenuTransition));
    const auto transitions = m_root->AddComponent<IMenuTransitionComponent>();
    for (uint32_t i = 0; i < 5 * 5; ++i) {
        SCOPED_TRACE(i);
        // Type and direction run through all 25 pairs, while the stop style follows its own cycle
        // of four. With i = 7 they are 1, 2 and 3.
        transitions->GetTransition(kTransitionIn) = transitions->GetTransition(kTransitionOut) = {
            TransitionType(i / 5), TransitionDirection(i % 5), TransitionStopStyle(i % 4)};
        EXPECT_THAT(PlayThrough(kTransitionOut), testing::AllOf(testing::Ge(18), testing::Le(40)));
        EXPECT_EQ(CountLetters(), 0);
        EXPECT_LE(PlayThrough(kTransitionIn), 40);
        EXPECT_THAT(places, ElementsAre(Place("play"), Place("story"), Place("label")));
    }
    transitions->GetTransition(kTransitionOut).speed = 0;
    // A speed of 0 ends on the first frame instead of running on without moving, and the letters
    // are all visible afterwards.
    EXPECT_EQ(PlayThrough(kTransitionOut), 1);
    Frame();
    EXPECT_EQ(CountLetters(), letters);
}

TEST_F(Menu, AnElementCanBePlacedWhileATransitionCarriesIt) {
    Send("root", OBJECT_PLAY_MENUTRANSITION, kTransitionIn);
    Frame();
    const OrmoPtr<IFrame> frame = m_scene->FindObject("play")->GetFrame();
    // The transition's offset stays out of the element's own matrix and shows only in world
    // places, here in that of the label which hangs on play. That is why a caller can move the
    // element meanwhile.
    EXPECT_EQ(frame->GetMatrix(), OnMenuPlane(-100, -100));
    EXPECT_LT(Place("label").GetPos().x, -600);
    frame->Translate({0, 0, 7}, kCombineAfter);

    Send("root", OBJECT_STOP_MENUTRANSITION);
    EXPECT_THAT(m_heard, ElementsAre("end root"));
    // The 7 units added under way survive the end of the transition: z goes from -100 to -93.
    EXPECT_EQ(Place("play"), OnMenuPlane(-100, -93));
}

TEST_F(Menu, SurvivesTheBinaryFormAndBack) {
    const OrmoPtr<CResourceManager> resources = GetSystemPtr<CResourceManager>();
    ASSERT_TRUE(resources->Save(m_scene, "before.osf"));
    ASSERT_TRUE(resources->Save(m_scene, "copy.osb"));
    ASSERT_TRUE(resources->Save(Load("copy.osb"), "after.osf"));
    // Comparing the two files alone would also pass if both had lost the property, so one value is
    // looked up as well.
    EXPECT_THAT(test::ReadFile("after.osf"), testing::HasSubstr(R"(name="trans1Type" type="uint32" value="9")"));
    EXPECT_EQ(test::ReadFile("after.osf"), test::ReadFile("before.osf"));
}

}  // namespace
}  // namespace ormo
