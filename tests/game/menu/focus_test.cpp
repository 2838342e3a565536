// Where each screen and popup draws its focus, and whether the keys act there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/io/text.h"
#include "game/base/data/characters.h"
#include "game/base/options/gameplay_options.h"
#include "game/menu/base/control_keys.h"
#include "game/menu/layers/toolbar.h"
#include "game/menu/menu_manager.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/unlockables_mgr.h"
#include "tests/game/menu/menu_flow.h"
#include "tests/support/engine/render_fixture.h"

namespace menus {
namespace {

/// Orange is the focus's own colour: a lit button or row is filled with it, and nothing else of a menu is.
bool IsFocusOrange(const kit::Color& color) {
    // Green tells the two colours apart: orange has it between 70 and 170, the heading's yellow
    // above 170, so no pixel can be both. For example, (255, 128, 0) is orange and (255, 200, 0)
    // is yellow.
    return color.r > 200 && color.g > 70 && color.g < 170 && color.b < 90;
}

/// The heading font's colour.
bool IsHeadingYellow(const kit::Color& color) {
    return color.r > 200 && color.g > 170 && color.b < 100;
}

/// The share of the pixels in a box of the menu plane that are of a colour.
float GetShare(const test::CPicture& picture, const ElementRect& rect, bool (*isOfColour)(const kit::Color&)) {
    // The menu plane is 640 by 480 units with its origin in the middle, while a picture begins at
    // its upper left corner. In a picture 800 wide the scale is 1.25, so x = -320 falls on column
    // 0 and x = 0 on column 400.
    const float scale = picture.GetWidth() / 640.0f;
    int matching = 0;
    int all = 0;
    for (int y = (rect.z + 240) * scale; y < (rect.z + rect.depth + 240) * scale; ++y) {
        for (int x = (rect.x + 320) * scale; x < (rect.x + rect.width + 320) * scale; ++x) {
            // Pixels beyond the picture are left out of both counts, so an element that is partly
            // off the screen is judged by the part that shows.
            if (x < 0 || y < 0 || x >= picture.GetWidth() || y >= picture.GetHeight()) continue;
            matching += isOfColour(picture.At(x, y));
            ++all;
        }
    }
    // A box that is empty or wholly outside has no pixels, and its share is 0 instead of a
    // division by zero.
    return all > 0 ? static_cast<float>(matching) / all : 0;
}

/// A text field's box, which has no picture of its own.
ElementRect GetTextRect(const CMenuBase& menu, std::string_view name) {
    const CVector3 centre = menu.GetElementPosition(name);
    const auto text = menu.FindComponent<IGuiElementComponent>(name);
    const auto width = static_cast<int32_t>(text->GetTextWidth());
    const auto depth = static_cast<int32_t>(text->GetTextHeight());
    // The element's position is the middle of its text, so half the size is taken off. In whole
    // numbers, a text 41 wide around x = 100 begins at 80.
    return {static_cast<int32_t>(centre.x) - width / 2, static_cast<int32_t>(centre.z) - depth / 2, width, depth};
}

// Looks at the focus in two ways: Drawn() reads the pixels of a rendered frame, while Lit() reads
// the state that the elements hold. The other helpers move the focus by keys or mouse.
class Focus : public TourPages {
protected:
    test::CPicture DrawPicture() {
        // Rendering is otherwise suppressed in these tests. It is let through for this one frame
        // and shut off again before the picture is read.
        Manager().GetGraphics().SetRenderSuppressed(false);
        m_game->DrawFrame();
        Manager().GetGraphics().SetRenderSuppressed(true);
        return test::CPicture(*App().GetRenderTarget()->GetFrameRaster());
    }

    /// The elements of the top menu that the frame shows lit: those whose box is partly filled with the focus's colour.
    std::vector<std::string> Drawn() {
        // Each call renders a frame, so what it returns is the state after the last input and not
        // a running record.
        const test::CPicture picture = DrawPicture();
        std::vector<std::pair<std::string, ElementRect>> lit;
        for (const auto& element : *Top()->FindRoot()->GetChildren()) {
            const std::string& name = element->GetName();
            if (!element->IsVisible() || !element->GetComponent<IGuiElementComponent>()) continue;
            const ElementRect rect = Top()->GetElementRect(name);
            // Captions and borders cover part of a lit button, so a share of more than 0.3 is
            // enough to count as lit.
            if (GetShare(picture, rect, IsFocusOrange) > 0.3f) lit.push_back({name, rect});
        }
        // What lies on a lit row, such as its value and its arrows, shows the row's colour through.
        std::vector<std::string> names;
        for (const auto& [name, rect] : lit) {
            // True when the middle of this box lies in a larger lit one. With a row of 200 by 20
            // at (0, 0) and an arrow of 16 by 16 at (180, 2), the arrow's middle (188, 10) is
            // inside the row, so only the row's name is kept. Boxes of equal size never drop each
            // other.
            const auto holds = [&name = name, &rect = rect](const auto& other) {
                const ElementRect& outer = other.second;
                const int32_t x = rect.x + rect.width / 2;
                const int32_t z = rect.z + rect.depth / 2;
                return other.first != name && outer.width * outer.depth > rect.width * rect.depth && x > outer.x &&
                       x < outer.x + outer.width && z > outer.z && z < outer.z + outer.depth;
            };
            if (std::ranges::none_of(lit, holds)) names.push_back(name);
        }
        return names;
    }
    using Names = std::vector<std::string>;

    /// The visible elements of the top menu and of the layers, such as the toolbar, whose look is lit.
    static Names Lit() {
        // No frame is rendered here. An element counts when it is visible and its state is
        // highlighted, even if something else were drawn over it.
        Names names;
        const auto collect = [&](const CMenuBase& menu) {
            const OrmoPtr<IGameObject> root = menu.FindRoot();
            // A layer that has no elements at the moment adds nothing.
            if (!root) return;
            for (const auto& element : *root->GetChildren()) {
                const auto look = element->GetComponent<IGuiElementComponent>();
                if (element->IsVisible() && look && look->GetState() == kGuiHighlighted)
                    names.push_back(element->GetName());
            }
        };
        collect(*Top());
        for (const OrmoPtr<CMenuBase>& layer : Manager().GetRegisteredMenus()) collect(*layer);
        return names;
    }

    /// Down until `name` is drawn lit; false when it never is.
    bool DownTo(std::string_view name) {
        for (int step = 0; step < 10; ++step) {
            // Looks before it presses, so a row that is already lit takes no key. It must also be
            // the only one lit: two lit elements never match.
            if (Drawn() == Names{std::string(name)}) return true;
            m_game->Tap({kKeyDown});
        }
        return false;
    }

    /// With the mouse, on an element of another menu than the top one, such as the toolbar.
    void ClickIn(CMenuBase& menu, std::string_view name) {
        EXPECT_TRUE(Manager().GetGraphics().RenderAlone(menu.GetSceneHandle()));
        const CVector3 place = menu.GetElementPosition(name);
        // The place is on the menu plane and the mouse event in pixels of the viewport. At a width
        // of 800, an element at (-300, 200) is clicked at (25, 550).
        const float scale = menu.GetCamera()->GetViewport().width / 640.0f;
        CEventManager& events = *App().GetEventManager();
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_X, (place.x + 320) * scale});
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_Y, (place.z + 240) * scale});
        // Two frames pass between the move and the press, so that the menu has seen the pointer in
        // its new place before the button goes down.
        m_game->Play(2 * kFrameTimeStep);
        PressMouse();
    }

    /// From the game or a page of the tour book, through the pause's `button`.
    void OpenPausePage(std::string_view button, MenuId popup) {
        // A failed assertion leaves only this helper, so its callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPause));
        ASSERT_TRUE(DownTo(button));
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(popup));
    }

    /// Right shows another tab under the same `spinner`, as `row` tells, and Left the first again.
    void ExpectTabsTurnWithLeftAndRight(std::string_view spinner, std::string_view row) {
        // Begins with whichever tab is showing. The spinner has to stay the same, since a changed
        // level or skater would alter the row's text too and look like another tab.
        const std::string page = Caption(spinner);
        const std::string firstTab = Caption(row);
        m_game->Tap({kKeyRight});
        EXPECT_EQ(Caption(spinner), page) << "the same page";
        EXPECT_NE(Caption(row), firstTab) << "another tab";
        m_game->Tap({kKeyLeft});
        EXPECT_EQ(Caption(row), firstTab);
    }
};

TEST_F(Focus, AHubComesBackLitOnTheRowThatWasEnteredAndTheKeysGoOnFromThere) {
    struct Visit {
        MenuId hub;
        const char* entered;
        MenuId screen;
        const char* next;
        MenuId nextScreen;
    };
    // `next` is the row right below the one that was entered. Should the focus only be drawn on
    // the old row while the keys still count from the first, Down would arrive somewhere else.
    constexpr Visit kVisits[] = {
        {kScreenTourHome, "TourSelectLevelButton", kScreenSelectLevel, "TourSelectSkaterButton", kScreenSelectPlayer},
        {kScreenTourSummary, "TourChallengesButton", kScreenChallenges, "TourTrickListButton", kScreenTrickBook},
        {kScreenSettings, "ControlsButton", kScreenControls, "DisplayButton", kScreenDisplayOptions},
    };
    for (const Visit& visit : kVisits) {
        SCOPED_TRACE(visit.entered);
        ASSERT_TRUE(Open(visit.hub));
        ASSERT_TRUE(DownTo(visit.entered));
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(visit.screen));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(visit.hub));
        EXPECT_EQ(Drawn(), Names{visit.entered});
        Capture(std::string("back_") + visit.entered);
        m_game->Tap({kKeyDown});
        EXPECT_EQ(Drawn(), Names{visit.next});
        m_game->Tap({kKeyEnter});
        EXPECT_TRUE(Reaches(visit.nextScreen)) << "Return acts where the focus is drawn";
        // Goes back to the tour's home, so every visit begins from the same screen.
        ASSERT_TRUE(Open(kScreenTourHome));
    }
}

TEST_F(Focus, EveryScreenOpensLitOnOneElementThatCanAct) {
    constexpr MenuId kScreens[] = {
        kScreenMainMenu,       kScreenTourContinue,    kScreenTourHome,       kScreenTourSummary,
        kScreenSettings,       kScreenDisplayOptions,  kScreenSoundOptions,   kScreenSelectLevel,
        kScreenGoodies,        kScreenCustomizeSkater, kScreenCustomizeLooks, kScreenCustomizeGear,
        kScreenCustomizeBoard, kScreenCustomizeSkills, kScreenHallOfFame,     kScreenControls,
        kScreenChallenges,     kScreenTrickBook,       kScreenSponsors,
    };
    // The looks and skills can be changed only for the custom skater. With another one their rows
    // are greyed and couldn't pass as elements that act.
    App().Get<CCustomSkaterManager>().SelectSkater(0, kCustomSkater);
    for (const MenuId screen : kScreens) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(Open(screen));
        const Names drawn = Drawn();
        // Two lit elements are as wrong as none, since the player couldn't tell which of them
        // Return would press.
        ASSERT_EQ(drawn.size(), 1u) << ::testing::PrintToString(drawn);
        EXPECT_TRUE(Top()->IsElementActive(drawn.front()));
    }

    // A pro skater can't be given another name or looks: those rows are greyed, and the focus passes them over.
    App().Get<CCustomSkaterManager>().SelectSkater(0, kDefaultSkater);
    ASSERT_TRUE(Open(kScreenCustomizeSkater));
    Capture("customize_pro");
    // The two greyed buttons are skipped, so the first one that can act is the gear.
    EXPECT_EQ(Drawn(), Names{"GEAR_Button"});
    m_game->Tap({kKeyEnter});
    EXPECT_TRUE(Reaches(kScreenCustomizeGear)) << "Return acts on the lit row";
}

TEST_F(Focus, TwoScreensDeepTheRowThatWasEnteredIsKept) {
    // By the keys: the main menu, its settings and their controls, and back with Escape.
    ASSERT_TRUE(Open(kScreenMainMenu));
    ASSERT_TRUE(DownTo("OptionsButton"));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenSettings));
    ASSERT_TRUE(DownTo("ControlsButton"));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenControls));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenSettings));
    // The settings are both a screen that was entered and one that others are entered from, so
    // they have to remember their own row while the main menu remembers its own.
    EXPECT_EQ(Drawn(), Names{"ControlsButton"});
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenMainMenu));
    Capture("main_after_controls");
    EXPECT_EQ(Drawn(), Names{"OptionsButton"});
    m_game->Tap({kKeyEnter});
    EXPECT_TRUE(Reaches(kScreenSettings)) << "Return acts where the focus is drawn";

    // By the mouse: the tour's home, its book and the challenges, and back with the toolbar's button.
    ASSERT_TRUE(Open(kScreenTourHome));
    Click("TourSummaryButton");
    ASSERT_TRUE(Reaches(kScreenTourSummary));
    Click("TourChallengesButton");
    ASSERT_TRUE(Reaches(kScreenChallenges));
    // The back button belongs to the toolbar, which is a menu of its own, so Click() on the top
    // menu wouldn't find it.
    ClickIn(*Manager().GetToolbar(), "backButton");
    ASSERT_TRUE(Reaches(kScreenTourSummary));
    EXPECT_EQ(Drawn(), Names{"TourChallengesButton"});
    ClickIn(*Manager().GetToolbar(), "backButton");
    ASSERT_TRUE(Reaches(kScreenTourHome));
    Capture("home_after_challenges");
    EXPECT_EQ(Drawn(), Names{"TourSummaryButton"});
}

TEST_F(Focus, ThePopupsOpenLitAndReturnActsThere) {
    // The popup is opened directly, without the button that leads to it, and its first key has to
    // be lit all the same.
    Manager().OpenPopup(kPopupName, Top().Get());
    ASSERT_TRUE(Reaches(kPopupName));
    Capture("name_entry");
    EXPECT_EQ(Drawn(), Names{"BTN_1_1"});
    m_game->Tap({kKeyRight});
    EXPECT_EQ(Drawn(), Names{"BTN_1_2"});
    // On the on-screen keyboard Return types the lit letter, here the second one, B, and so must
    // not close the popup.
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupName)) << "Return types the lit key";
    EXPECT_EQ(Caption("POPUP_TEXTENTRY"), "B");
    // After typing on the real keyboard the focus moves to OK, so the next Return ends the entry
    // instead of adding the letter that was lit.
    m_game->Tap({'C'});
    EXPECT_EQ(Drawn(), Names{"BTN_OK"}) << "a key typed on the keyboard hands Return to OK";
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kScreenTourHome));

    ASSERT_TRUE(EnterLevel());
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPause));
    Capture("pause");
    EXPECT_EQ(Drawn(), Names{"ContinueButton"});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenInGame));
    // The popup being gone isn't enough: the game itself has to run on.
    EXPECT_FALSE(App().GetFlags().paused) << "Return keeps skating";

    // Back from a page of the tour book, the pause is lit where it was left.
    for (const auto& [button, popup] :
         {std::pair("ViewTricksButton", kPopupTrickBook), std::pair("ViewTourBookButton", kPopupChallenges)}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(OpenPausePage(button, popup));
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPause));
        Capture(std::string("pause_after_") + button);
        EXPECT_EQ(Drawn(), Names{button});
        // Up and Down cancel each other, so Return has to open the same page again. This shows
        // that the keys count from the row that is drawn lit.
        m_game->Tap({kKeyUp, kKeyDown, kKeyEnter});
        EXPECT_TRUE(Reaches(popup)) << "Return acts where the focus is drawn";
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPause));
        Click("ContinueButton");
        ASSERT_TRUE(Reaches(kScreenInGame));
    }

    // The question before leaving the spot offers its safe answer first.
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPause));
    ASSERT_TRUE(DownTo("QuitButton"));
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    Capture("leave_spot");
    EXPECT_EQ(Drawn(), Names{"BTN_CANCEL"});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupPause));
    EXPECT_EQ(Drawn(), Names{"QuitButton"});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyEscape});
    ASSERT_TRUE(Reaches(kPopupPause)) << "Escape backs out of the question";
    // Backing out of the question leads to the pause and not into the game, which stays paused.
    EXPECT_TRUE(App().GetFlags().paused);
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    // OK lies to the left of the answer that is lit first, so leaving takes a deliberate step.
    // Return then ends the level and leads to the tour's home.
    m_game->Tap({kKeyLeft});
    EXPECT_EQ(Drawn(), Names{"BTN_OK"});
    m_game->Tap({kKeyEnter});
    ASSERT_TRUE(Reaches(kScreenTourHome));

    ASSERT_TRUE(Open(kScreenMainMenu));
    // The same question when quitting from the main menu, here reached by a click. It is answered
    // only by backing out, once with Return and once with Escape.
    Click("QuitButton");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    EXPECT_EQ(Drawn(), Names{"BTN_CANCEL"}) << "also after a click";
    m_game->Tap({kKeyEnter});
    EXPECT_TRUE(Reaches(kScreenMainMenu));
    Click("QuitButton");
    ASSERT_TRUE(Reaches(kPopupMessageBox));
    m_game->Tap({kKeyEscape});
    EXPECT_TRUE(Reaches(kScreenMainMenu)) << "Escape backs out of the question";
}

TEST_F(Focus, ThePointerAndTheKeysShareOneFocus) {
    Click("TourSelectLevelButton");
    ASSERT_TRUE(Reaches(kScreenSelectLevel));
    ClickIn(*Manager().GetToolbar(), "backButton");
    ASSERT_TRUE(Reaches(kScreenTourHome));
    EXPECT_EQ(Drawn(), Names{"TourSelectLevelButton"}) << "back by the mouse, the focus shows too";

    // The pointer rests on one button while the keys move the focus away, and then goes on to another.
    m_game->Tap({kKeyDown});
    EXPECT_EQ(Drawn(), Names{"TourSelectSkaterButton"});
    // The pointer takes the focus from the keys by moving, and the next Down counts from the
    // button it is on. If each had a focus of its own, two buttons would be lit here.
    PointAt("TourSettingsButton");
    EXPECT_EQ(Drawn(), Names{"TourSettingsButton"});
    m_game->Tap({kKeyDown});
    EXPECT_EQ(Drawn(), Names{"TourExitMainMenuButton"}) << "the keys go on from where the pointer was";
    PointAt("TourSummaryButton");
    EXPECT_EQ(Drawn(), Names{"TourSummaryButton"});
    // Return presses the button that the pointer lit, without a click.
    m_game->Tap({kKeyEnter});
    EXPECT_TRUE(Reaches(kScreenTourSummary));
}

TEST_F(Focus, PickASkaterTellsItsKeysAndTheyTurnThePageAndTalk) {
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    // The toolbar's text has to name the keys that are tried next: the one that turns the page,
    // the one that talks and the ones that change the skater.
    const std::string hint = Manager().GetToolbar()->GetElementCaption("rolloverText");
    for (const char* key : {"Space", "V: talk", "Left"}) EXPECT_NE(hint.find(key), hint.npos) << key;
    // The page has two sides, so the second Space leads back to the skills.
    m_game->Tap({' '});
    EXPECT_EQ(Caption("SkillsSpinner"), "STORY");
    m_game->Tap({' '});
    EXPECT_EQ(Caption("SkillsSpinner"), "SKILLS");
    // The key that talks to a person in the game talks here, and is the one that the hint names in each layout.
    EXPECT_TRUE(IsTalkKey('V'));
    EXPECT_FALSE(IsTalkKey('E'));
    MenuOptions().SetControlSet(kControlSetCompact);
    // Setting the layout isn't enough by itself: the controls are loaded again before the talk key
    // is asked for, here and after the next change.
    ReloadControls();
    EXPECT_TRUE(IsTalkKey('E'));
    EXPECT_EQ(GetTalkKeyWords(), "E");
    MenuOptions().SetControlSet(kControlSetCvb);
    ReloadControls();
    m_game->Tap({'V', kKeyLeftAlt});
    EXPECT_EQ(Top()->GetMenuId(), kScreenSelectPlayer) << "talking stays on the screen";
}

TEST_F(Focus, PickASkaterSaysThatALockedOneIsLockedAndWhatWinsHim) {
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    const auto isNoteShown = [] { return Top()->FindElement("WORDS_LOCKED")->IsVisible(); };
    EXPECT_FALSE(isNoteShown()) << "an open skater shows his skills";
    int steps = 0;
    // `steps` is counted up only when the skater before it was not locked, so it ends as the
    // number of times that Right was pressed. The limit ends the search after a full round.
    while (Unlockables().GetSkaterState(MenuOptions().GetSkater(0)) != kLockNotSelectable && steps++ < kCharacterCount)
        m_game->Tap({kKeyRight});
    const int32_t locked = MenuOptions().GetSkater(0);
    ASSERT_EQ(Unlockables().GetSkaterState(locked), kLockNotSelectable);
    const test::CPicture picture = DrawPicture();
    picture.Save("locked_skater");

    EXPECT_TRUE(isNoteShown());
    EXPECT_FALSE(Top()->FindElement("skill_ticks_001")->IsVisible()) << "in place of the empty skills";
    EXPECT_EQ(Caption("WORDS_LOCKED"), "LOCKED");
    // Letters fill little of their box, so a share of 0.02 in the heading's colour is enough to
    // tell its font from one drawn in another colour.
    EXPECT_GT(GetShare(picture, GetTextRect(*Top(), "WORDS_LOCKED"), IsHeadingYellow), 0.02f)
        << "drawn in the heading's font";
    // The goodies tell what wins each skater, and the note tells the same.
    std::string name(GetCharacterName(locked));
    // The name's first letter is raised to fit the sentence, where the name stands as a proper
    // noun.
    name.front() = static_cast<char>(std::toupper(name.front()));
    const std::string unlock = Caption("WORDS_UNLOCK");
    EXPECT_NE(unlock.find("Win " + name + "'s"), unlock.npos) << unlock;
    EXPECT_NE(unlock.find("challenge"), unlock.npos) << unlock;

    // The note belongs to the skills page. Turning to the story hides it, and turning back brings
    // it up again.
    m_game->Tap({' '});
    EXPECT_FALSE(isNoteShown()) << "the story page tells his story";
    m_game->Tap({' '});
    EXPECT_TRUE(isNoteShown());
    // As many steps back as were taken forward lead to the skater that the screen opened on.
    for (int step = 0; step < steps; ++step) m_game->Tap({kKeyLeft});
    EXPECT_FALSE(isNoteShown()) << "back on the open skater";
}

TEST_F(Focus, AClickOnAFaceInTheStripTurnsToThatSkater) {
    ASSERT_TRUE(Open(kScreenSelectPlayer));
    // The skaters are numbered from 0, so the last number plus one is how many there are.
    constexpr int32_t kSkaters = kPlayableCharacters.last + 1;
    const auto skater = [] { return App().Get<CCustomSkaterManager>().GetCurrentSkater(); };
    const auto look = [](int32_t place) {
        return Top()->FindComponent<IGuiElementComponent>("SELECT_PLAYER_" + std::to_string(place))->GetState();
    };
    const std::string name = Caption("SkaterName");
    // The faces from the left: two before the chosen one, the chosen one, and two after.
    constexpr std::pair<int32_t, int32_t> kClicks[] = {{4, 1}, {5, 2}, {1, -2}, {2, -1}, {3, 0}};
    int32_t expected = skater();
    for (const auto& [place, turn] : kClicks) {
        SCOPED_TRACE(place);
        Click("SELECT_PLAYER_" + std::to_string(place));
        LetThePointerLook();
        // Adding the count keeps the remainder from going negative. If there were 14 skaters, two
        // steps left of number 0 would give (0 - 2 + 14) % 14 = 12.
        expected = (expected + turn + kSkaters) % kSkaters;
        EXPECT_EQ(skater(), expected);
        EXPECT_EQ(look(3), kGuiHighlighted) << "the chosen face is in the middle";
        // A clicked face moves to the middle, and the one that comes under the pointer must not
        // light up. Place 3 is the middle itself, so its neighbour is looked at instead.
        EXPECT_NE(look(place == 3 ? 4 : place), kGuiHighlighted) << "the face under the pointer looks as it did";
    }
    EXPECT_EQ(Caption("SkaterName"), name) << "back where it began";
}

TEST_F(Focus, ASpinnerWithASingleChoiceShowsNoArrowsToTurnIt) {
    struct Screen {
        MenuId id;
        const char* left;
        const char* right;
        bool turns;
    };
    // The controls' spinner has several choices and serves as the counterpart: its arrows have to
    // show, so a screen that hid all arrows would fail.
    constexpr Screen kScreens[] = {{kScreenH2HOptions, "ModeLeft", "ModeRight", false},
                                   {kScreenControls, "ControllerScrollLeft", "ControllerScrollRight", true}};
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.left);
        ASSERT_TRUE(Open(screen.id));
        Capture(std::string("arrows_") + screen.left);
        for (const char* arrow : {screen.left, screen.right}) {
            EXPECT_EQ(Top()->FindElement(arrow)->IsVisible(), screen.turns);
            // An arrow could be hidden and still take a click, so both its look and its effect are
            // checked.
            EXPECT_EQ(Top()->IsElementActive(arrow), screen.turns);
        }
    }
}

TEST_F(Focus, TheTrickBooksTabsTurnWithLeftAndRightAndTheListScrollsIntoTheNextBook) {
    ASSERT_TRUE(Open(kScreenTrickBook));
    ExpectTabsTurnWithLeftAndRight("SkaterSpinner", "TRICKTEXT_1");
    const std::string book = Caption("SkaterSpinner");
    const std::string firstTab = Caption("TRICKTEXT_1");

    // Down scrolls the tab's list, and past its end comes the next skater's book, at the same tab.
    int downs = 0;
    // Goes down until the spinner names another skater. The limit of 30 ends the loop if the list
    // never runs over, and the check after it then fails.
    while (Caption("SkaterSpinner") == book && downs < 30) {
        m_game->Tap({kKeyDown});
        ++downs;
    }
    EXPECT_NE(Caption("SkaterSpinner"), book);
    // A single Up crosses back into the book before, whose list then has to show the same first
    // row as when it was opened.
    m_game->Tap({kKeyUp});
    EXPECT_EQ(Caption("SkaterSpinner"), book) << "and Up leads back";
    EXPECT_EQ(Caption("TRICKTEXT_1"), firstTab);
}

TEST_F(Focus, EveryRowOfTheTrickBookIsReachedByKeysAndItsArrows) {
    // Gathers the names of the visible rows while moving down with the given key, or with the
    // arrow button when the key is 0. It stops when the next skater's book comes up, whose rows
    // would otherwise be mixed in.
    const auto rowsSeenBy = [this](uint32_t key) {
        std::set<std::string> seen;
        const std::string book = Caption("SkaterSpinner");
        for (int step = 0; step < 12 && Caption("SkaterSpinner") == book; ++step) {
            for (int row = 1; row <= 5; ++row) {
                const std::string name = "TRICKTEXT_" + std::to_string(row);
                // Rows beyond the end of a short list are hidden and may still hold an old text,
                // so only visible ones are counted.
                if (Top()->FindElement(name)->IsVisible()) seen.insert(Caption(name));
            }
            key ? m_game->Tap({key}) : Click("TrickScrollDown");
        }
        return seen;
    };
    for (const uint32_t key : {uint32_t(kKeyDown), uint32_t(kKeyPageDown), 0u}) {
        SCOPED_TRACE(key);
        // The detour makes the trick book open anew for every key, with its first tab showing,
        // instead of going on where the last round stopped.
        ASSERT_TRUE(Open(kScreenTourSummary));
        ASSERT_TRUE(Open(kScreenTrickBook));
        m_game->Tap({kKeyRight});
        const std::set<std::string> seen = rowsSeenBy(key);
        EXPECT_TRUE(seen.contains("Back-Foot Kickflip") && seen.contains("Hardflip")) << seen.size();
        // The page has five rows and this tab ten tricks, so half of them can be seen only by
        // scrolling. A name seen twice counts once.
        EXPECT_EQ(seen.size(), 10u) << "every flip of the standard book";
    }
}

TEST_F(Focus, TheTrickBookNamesTheKeysOfTheLayoutAndTellsNoseFromTailslide) {
    // The tab's tricks and their keys, down to the end of the standard book and the next book's first rows.
    const auto readTab = [this] {
        std::map<std::string, std::string> keysOf;
        const auto readRows = [&] {
            for (int row = 1; row <= 5; ++row) {
                const std::string keys = "KEYBOARD_" + std::to_string(row);
                if (Top()->FindElement(keys)->IsVisible())
                    keysOf[Caption("TRICKTEXT_" + std::to_string(row))] = Caption(keys);
            }
        };
        const std::string book = Caption("SkaterSpinner");
        for (int step = 0; step < 20 && Caption("SkaterSpinner") == book; ++step) {
            readRows();
            m_game->Tap({kKeyDown});
        }
        // Once more after the loop, which stops with the next book's rows showing but not yet
        // read.
        readRows();
        m_game->Tap({kKeyUp});
        return keysOf;
    };
    // The arrows are the glyphs h, k, u and j of the key font.
    const struct {
        uint32_t set;
        const char* noseslide;
        const char* tailslide;
        const char* keysOfOtherLayouts;
    } kLayouts[] = {
        {kControlSetCvb, "h+B", "k+B", "ADEFQW"},
        {kControlSetCompact, "A+F", "D+F", "hkujBG"},
    };
    for (const auto& [set, noseslide, tailslide, keysOfOtherLayouts] : kLayouts) {
        SCOPED_TRACE(set);
        MenuOptions().SetControlSet(set);
        ASSERT_TRUE(Open(kScreenTourSummary));
        ASSERT_TRUE(Open(kScreenTrickBook));
        std::map<std::string, std::string> keysOf;
        for (int tab = 0; tab < 6; ++tab) {
            // merge() keeps the entry that is already there, so a trick found in two tabs is held
            // with the keys read first.
            keysOf.merge(readTab());
            m_game->Tap({kKeyRight});
        }
        EXPECT_GT(keysOf.size(), 40u);
        // find_first_of() looks for any one of the characters and not for the whole string, so a
        // single wrong key is enough to fail.
        for (const auto& [trick, keys] : keysOf)
            EXPECT_EQ(keys.find_first_of(keysOfOtherLayouts), keys.npos) << trick << ": " << keys;
        // A trick that was never read gives an empty string here, which fails the comparison as a
        // wrong key would.
        EXPECT_EQ(keysOf["Noseslide"], noseslide);
        EXPECT_EQ(keysOf["Tailslide"], tailslide);
    }
}

/// A tab of one of the tour book's tabbed pages, the row whose text tells which tab shows, and the spinner above.
struct TabbedPage {
    // The same tabs are reached in two ways, as a screen from the tour book and as a popup from
    // the pause, so the tests for both share this table.
    MenuId screen;
    MenuId popup;
    const char* pauseButton;
    const char* tabStem;
    const char* row;
};
constexpr TabbedPage kTabbedPages[] = {
    {kScreenChallenges, kPopupChallenges, "ViewTourBookButton", "ChallengeTab", "CHALLENGE_1"},
    {kScreenTrickBook, kPopupTrickBook, "ViewTricksButton", "TrickTab", "TRICKTEXT_1"},
};

// The tabs are numbered from 1: "TrickTab" and 3 give "TrickTab3".
std::string Tab(const TabbedPage& page, int number) {
    return page.tabStem + std::to_string(number);
}

TEST_F(Focus, ATabbedPageOpensLitOnItsTabWhichThePointerLightsAndAClickTurns) {
    for (const TabbedPage& page : kTabbedPages) {
        SCOPED_TRACE(page.tabStem);
        ASSERT_TRUE(Open(page.screen));
        EXPECT_EQ(Drawn(), Names{Tab(page, 1)}) << "the first tab shows, lit";
        const std::string first = Caption(page.row);

        // Pointing at a tab and turning to it are two things. The light moves to the third tab
        // while the row still shows the first one's text.
        PointAt(Tab(page, 3));
        EXPECT_EQ(Drawn(), Names{Tab(page, 3)}) << "the pointer lights a tab";
        EXPECT_EQ(Caption(page.row), first) << "and only lights it";
        Click(Tab(page, 2));
        Capture(std::string("clicked_") + Tab(page, 2));
        const std::string second = Caption(page.row);
        EXPECT_NE(second, first) << "a click turns to the tab";
        EXPECT_EQ(Drawn(), Names{Tab(page, 2)});

        // Left from the second tab leads to the first, though the pointer still rests on the
        // second. The light follows the keys.
        m_game->Tap({kKeyLeft});
        EXPECT_EQ(Caption(page.row), first) << "the keys go on from the tab that shows";
        EXPECT_EQ(Drawn(), Names{Tab(page, 1)});
        PointAt(Tab(page, 3));
        // The page shows the first tab and the pointer lights the third. Return must go by the
        // light, so the text has to differ from both texts seen before.
        m_game->Tap({kKeyEnter});
        EXPECT_NE(Caption(page.row), first) << "Return turns to the lit tab";
        EXPECT_NE(Caption(page.row), second);
        EXPECT_EQ(Drawn(), Names{Tab(page, 3)});
    }

    // Between the arrows and the tabs, what the keys turn stays lit once the pointer has left an arrow.
    ASSERT_TRUE(Open(kScreenTourSummary));
    ASSERT_TRUE(Open(kScreenTrickBook));
    EXPECT_EQ(Drawn(), Names{"TrickTab1"});
    PointAt("TrickScrollDown");
    // The row isn't a button, so when the pointer moves onto it from the arrow nothing there can
    // take the light, and it returns to the tab.
    PointAt("TRICKTEXT_3");
    EXPECT_EQ(Drawn(), Names{"TrickTab1"});
}

TEST_F(Focus, ThePagesOfThePauseTurnToAClickedTab) {
    ASSERT_TRUE(EnterLevel());
    for (const TabbedPage& page : kTabbedPages) {
        SCOPED_TRACE(page.tabStem);
        ASSERT_NO_FATAL_FAILURE(OpenPausePage(page.pauseButton, page.popup));
        // In the pause the page opens lit on its back button and not on a tab, unlike the screen
        // of the same page.
        EXPECT_EQ(Drawn(), Names{"InGameBack"});
        const std::string first = Caption(page.row);
        Click(Tab(page, 3));
        Capture(std::string("pause_clicked_") + Tab(page, 3));
        EXPECT_NE(Caption(page.row), first);
        // The click hands the focus from the back button to the tab, which must then be the only
        // one lit.
        EXPECT_EQ(Drawn(), Names{Tab(page, 3)});
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kPopupPause));
        Click("ContinueButton");
        ASSERT_TRUE(Reaches(kScreenInGame));
    }
}

TEST_F(Focus, TheChallengesTabsTurnWithLeftAndRightAndUpAndDownTurnTheLevel) {
    ASSERT_TRUE(Open(kScreenChallenges));
    ExpectTabsTurnWithLeftAndRight("LevelNameSpinner", "CHALLENGE_1");
    const std::string level = Caption("LevelNameSpinner");
    m_game->Tap({kKeyDown});
    EXPECT_NE(Caption("LevelNameSpinner"), level);
    m_game->Tap({kKeyUp});
    EXPECT_EQ(Caption("LevelNameSpinner"), level);

    // The skate park has no pro challenges: its tab is passed over by the keys and refuses a click.
    m_game->Tap({kKeyUp});
    ASSERT_EQ(Caption("LevelNameSpinner"), "SKATEPARK");
    const std::string rookie = Caption("CHALLENGE_1");
    // A refused click must leave the list and the light alike where they were.
    Click("ChallengeTab2");
    EXPECT_EQ(Caption("CHALLENGE_1"), rookie);
    EXPECT_EQ(Drawn(), Names{"ChallengeTab1"});
    // Right from the first tab lands on the third, because the second is greyed on this level.
    m_game->Tap({kKeyRight});
    EXPECT_EQ(Drawn(), Names{"ChallengeTab3"});
}

TEST_F(Focus, TheChallengesArrowsScrollTheListAndATypeThatALevelLacksIsGreyed) {
    ASSERT_TRUE(Open(kScreenChallenges));
    // The id has to be one that the game knows, since the result is used without being checked.
    const auto text = [](const char* id) { return MenuOptions().FindChallengeInfo(id)->text; };
    ASSERT_EQ(Caption("CHALLENGE_1"), text("NEI_R_1"));
    // No list is longer than its five rows, so past its end comes the next level, at the same type.
    Click("ChallengeScrollDown");
    EXPECT_EQ(Caption("CHALLENGE_1"), text("BOA_R_1"));
    Click("ChallengeScrollUp");
    EXPECT_EQ(Caption("CHALLENGE_1"), text("NEI_R_1"));

    // The rooftops have no boss: from the boardwalk's, the rooftops show their rookies, and the boss tab is greyed.
    m_game->Tap({kKeyDown, kKeyLeft});
    ASSERT_EQ(Caption("CHALLENGE_1"), text("BOA_B_1"));
    // The next level has no tab of the type that was showing, so the page falls back to the first
    // one instead of showing an empty list.
    m_game->Tap({kKeyDown});
    EXPECT_EQ(Caption("CHALLENGE_1"), text("ROO_R_1"));
    EXPECT_FALSE(Top()->IsElementActive("ChallengeTab3"));
    EXPECT_TRUE(Top()->IsElementActive("ChallengeTab2"));
    Click("ChallengeTab3");
    EXPECT_EQ(Caption("CHALLENGE_1"), text("ROO_R_1"));
    // From the rookies the first Right leads to the pros. The second passes over the greyed boss
    // tab and arrives at the rookies again.
    m_game->Tap({kKeyRight, kKeyRight});
    EXPECT_EQ(Caption("CHALLENGE_1"), text("ROO_R_1")) << "round past the boss tab";
}

TEST_F(Focus, TheTourBookInTheGameTurnsItsTabsWithLeftAndRight) {
    ASSERT_TRUE(EnterLevel());
    for (const auto& [button, popup, spinner, row] :
         {std::tuple("ViewTricksButton", kPopupTrickBook, "SkaterSpinner", "TRICKTEXT_1"),
          std::tuple("ViewTourBookButton", kPopupChallenges, "LevelNameSpinner", "CHALLENGE_1")}) {
        SCOPED_TRACE(button);
        ASSERT_NO_FATAL_FAILURE(OpenPausePage(button, popup));
        // Here the page has just opened with its back button lit, and Left and Right have to turn
        // the tabs all the same.
        ExpectTabsTurnWithLeftAndRight(spinner, row);
    }
}

TEST_F(Focus, AScreenOpensOnItsOwnFocusUnderAStillPointerAndAMoveLightsWhatThePointerIsOn) {
    // The tour's home has its book's button where the book has its credits' button.
    for (const bool transitions : {false, true}) {
        SCOPED_TRACE(transitions ? "sliding in" : "at once");
        // Everything is done both with and without the screens sliding in, since with the slide a
        // button passes under the pointer at another time.
        DisplayOptions().SetFullscreenFXOn(transitions);
        ASSERT_TRUE(Open(kScreenTourSummary));
        // Leaves the book with its credits' button in focus, the one that will lie under the
        // pointer. The next time it opens, that old focus must not come back.
        Top()->FocusOn("TourCreditsButton");
        ASSERT_TRUE(Open(kScreenTourHome));

        // After the keys, the book opens lit on its first button, wherever the pointer rests.
        PointAt("TourSummaryButton");
        // Up and Down end on the same row, so Return opens the book, and the last input came from
        // the keys while the pointer rests on the button.
        m_game->Tap({kKeyUp, kKeyDown, kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenTourSummary));
        LetThePointerLook();
        // Lit() is used because it reads each element's state, so a button that merely reacts to
        // the resting pointer would show up as a second name.
        EXPECT_EQ(Lit(), Names{"TourChallengesButton"});
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenTourHome));

        // After a click, the same: not the button that came where the pointer clicked.
        Click("TourSummaryButton");
        ASSERT_TRUE(Reaches(kScreenTourSummary));
        LetThePointerLook();
        EXPECT_EQ(Lit(), Names{"TourChallengesButton"});
        m_game->Tap({kKeyEnter});
        EXPECT_TRUE(Reaches(kScreenChallenges)) << "Return acts where the light is";
        m_game->Tap({kKeyEscape});
        ASSERT_TRUE(Reaches(kScreenTourSummary));

        // Once the pointer moves, the button that it is on takes the light and the focus.
        PointAt("TourCreditsButton");
        LetThePointerLook();
        EXPECT_EQ(Drawn(), Names{"TourCreditsButton"});
        m_game->Tap({kKeyUp});
        EXPECT_EQ(Drawn(), Names{"TourGoodiesButton"}) << "the keys go on from there";
        // Down leads back to the credits, and the press comes without moving the pointer, which
        // still rests there.
        m_game->Tap({kKeyDown});
        PressMouse();
        EXPECT_TRUE(Reaches(kScreenCredits)) << "a click there acts on it";
    }
}

TEST_F(Focus, LeavingATourOpensTheMainMenuOnTheWayBackToItAndANewTourOpensOnItsFirstButton) {
    for (const bool byMouse : {true, false}) {
        SCOPED_TRACE(byMouse ? "by the mouse" : "by the keys");
        ASSERT_TRUE(Open(kScreenMainMenu));
        // Every round enters the tour anew from the main menu, because the round before ended in a
        // newly made one.
        ASSERT_TRUE(Press("ContinueGameButton", kScreenTourContinue));
        m_game->Tap({kKeyEnter});
        ASSERT_TRUE(Reaches(kScreenTourHome));

        // MAIN MENU lies where the main menu has QUIT.
        if (byMouse) {
            Click("TourExitMainMenuButton");
        } else {
            ASSERT_TRUE(DownTo("TourExitMainMenuButton"));
            m_game->Tap({kKeyEnter});
        }
        ASSERT_TRUE(Reaches(kScreenMainMenu));
        LetThePointerLook();
        Capture(byMouse ? "main_after_tour_clicked" : "main_after_tour_keys");
        // Checked in the picture and in the states: the button under the resting pointer must
        // neither be drawn lit nor be marked as lit.
        EXPECT_EQ(Drawn(), Names{"ContinueGameButton"}) << "the way back to the tour";
        EXPECT_EQ(Lit(), Names{"ContinueGameButton"});

        // A new tour opens on its first button rather than on MAIN MENU, also after a look at the settings, which
        // leaves the home out of the cache.
        if (byMouse) {
            Click("OptionsButton");
            ASSERT_TRUE(Reaches(kScreenSettings));
            ClickIn(*Manager().GetToolbar(), "backButton");
            ASSERT_TRUE(Reaches(kScreenMainMenu));
            Click("NewGameButton");
            ASSERT_TRUE(Reaches(kPopupName));
            // One letter gives the tour a name before OK is pressed.
            m_game->Tap({'M'});
            Click("BTN_OK");
        } else {
            ASSERT_TRUE(Press("OptionsButton", kScreenSettings));
            m_game->Tap({kKeyEscape});
            ASSERT_TRUE(Reaches(kScreenMainMenu));
            ASSERT_TRUE(Press("NewGameButton", kPopupName));
            // Typing the letter moves the focus to OK, so the Return that follows accepts the
            // name.
            m_game->Tap({'K', kKeyEnter});
        }
        ASSERT_TRUE(Reaches(kScreenTourHome));
        LetThePointerLook();
        EXPECT_EQ(Drawn(), Names{"TourPlayGameButton"});
        m_game->Tap({kKeyEnter});
        EXPECT_TRUE(Reaches(kScreenInGame)) << "Return plays";
        // Leaves the level by the pause, so that the next round can open the main menu from the
        // tour's home.
        ASSERT_TRUE(LeaveLevel(kPopupPause, kScreenTourHome));
    }
}

/// A screen, and the button of another that leads there.
struct Way {
    MenuId from;
    const char* button;
    MenuId screen;
};
// Each of the 22 ways is gone through eight times for the combinations of sliding, input and way
// back, so a new row adds eight trips.
constexpr Way kWays[] = {
    {kScreenMainMenu, "ContinueGameButton", kScreenTourContinue},
    {kScreenMainMenu, "DeleteButton", kScreenTourContinue},
    {kScreenMainMenu, "HallOfFameButton", kScreenHallOfFame},
    {kScreenMainMenu, "OptionsButton", kScreenSettings},
    {kScreenSettings, "ControlsButton", kScreenControls},
    {kScreenSettings, "DisplayButton", kScreenDisplayOptions},
    {kScreenSettings, "SoundButton", kScreenSoundOptions},
    {kScreenTourHome, "TourSelectLevelButton", kScreenSelectLevel},
    {kScreenTourHome, "TourSelectSkaterButton", kScreenSelectPlayer},
    {kScreenTourHome, "TourCustomizeSkaterButton", kScreenCustomizeSkater},
    {kScreenTourHome, "TourSummaryButton", kScreenTourSummary},
    {kScreenTourHome, "TourSettingsButton", kScreenSettings},
    {kScreenCustomizeSkater, "INFO_Button", kScreenCustomizeInfo},
    {kScreenCustomizeSkater, "LOOKS_Button", kScreenCustomizeLooks},
    {kScreenCustomizeSkater, "GEAR_Button", kScreenCustomizeGear},
    {kScreenCustomizeSkater, "BOARD_Button", kScreenCustomizeBoard},
    {kScreenCustomizeSkater, "SKILLS_Button", kScreenCustomizeSkills},
    {kScreenTourSummary, "TourChallengesButton", kScreenChallenges},
    {kScreenTourSummary, "TourTrickListButton", kScreenTrickBook},
    {kScreenTourSummary, "TourSponsorsButton", kScreenSponsors},
    {kScreenTourSummary, "TourGoodiesButton", kScreenGoodies},
    {kScreenTourSummary, "TourCreditsButton", kScreenCredits},
};

TEST_F(Focus, AtMostOneButtonIsLitGoingIntoEachScreenAndBackByEscapeOrByTheBackButton) {
    // The info, looks and skills buttons work only for the custom skater, and their ways are in
    // the table.
    App().Get<CCustomSkaterManager>().SelectSkater(0, kCustomSkater);
    const auto expectOneLitAt = [this](MenuId screen, const char* when) {
        EXPECT_TRUE(Reaches(screen)) << when;
        LetThePointerLook();
        Names lit = Lit();
        // Picking a spot shows the chosen one lit, beside what the pointer or the keys light.
        if (screen == kScreenSelectLevel) std::erase(lit, Format("LEVEL_%d", MenuOptions().GetCurrentLevel() + 1));
        // None at all is allowed here, as not every screen need have a button that takes the
        // light. Two at once is the failure looked for.
        EXPECT_LE(lit.size(), 1u) << when << ": " << ::testing::PrintToString(lit);
    };
    for (const bool transitions : {false, true}) {
        DisplayOptions().SetFullscreenFXOn(transitions);
        for (const Way& way : kWays) {
            for (const bool byMouse : {true, false}) {
                for (const bool byBackButton : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << way.button << (transitions ? ", sliding" : "")
                                                      << (byMouse ? ", clicked" : ", by the keys")
                                                      << (byBackButton ? ", back by BACK" : ", back by Escape"));
                    ASSERT_TRUE(Open(way.from));
                    if (byMouse) {
                        Click(way.button);
                    } else {
                        // The focus is set directly instead of being moved there with the arrow
                        // keys. Return then has to act on that button.
                        Top()->FocusOn(way.button);
                        m_game->Tap({kKeyEnter});
                    }
                    expectOneLitAt(way.screen, "on the way in");
                    // A screen may offer no back button. Escape is used there too, so both rounds
                    // of the innermost loop do the same for it.
                    if (byBackButton && Manager().GetToolbar()->IsBackOffered()) {
                        ClickIn(*Manager().GetToolbar(), "backButton");
                    } else {
                        m_game->Tap({kKeyEscape});
                    }
                    expectOneLitAt(way.from, "on the way back");
                }
            }
        }
    }
}

}  // namespace
}  // namespace menus
