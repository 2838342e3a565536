// The lists of the menus: the wheel scrolls the one under the pointer, Page Up and Page Down move a page, and what
// can't be chosen in them looks it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/io/text.h"
#include "engine/input/input_device.h"
#include "engine/render/device/irender_target.h"
#include "game/save/unlockables_mgr.h"
#include "tests/game/menu/menu_flow.h"
#include "tests/support/platform/picture.h"

namespace menus {
namespace {

class Lists : public TourPages {
protected:
    /// Notches away from the player for a positive count, as the window reports them.
    void TurnWheel(int notches) {
        App().GetEventManager()->PostEvent({.eventClass = CLASS_MOUSE,
                                            .eventType = IEVENT_AXIS_DELTA_X,
                                            .value = float(notches),
                                            .elementID = kMouseWheelElement});
        m_game->Play(2 * kFrameTimeStep);
    }
    /// A corner of the window, where no list lies.
    void PointOffTheLists() {
        CEventManager& events = *App().GetEventManager();
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_X, 4});
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_Y, 4});
        m_game->Play(2 * kFrameTimeStep);
    }

    test::CPicture DrawPicture() {
        Manager().GetGraphics().SetRenderSuppressed(false);
        m_game->DrawFrame();
        Manager().GetGraphics().SetRenderSuppressed(true);
        return test::CPicture(*App().GetRenderTarget()->GetFrameRaster());
    }
};

/// How far its colours are from grey, from 0 for grey to 1 for a full colour: the mean over the element's box.
float GetSaturation(const test::CPicture& picture, const ElementRect& rect) {
    const float scale = picture.GetWidth() / 640.0f;
    float sum = 0;
    int count = 0;
    for (int y = (rect.z + 240) * scale; y < (rect.z + rect.depth + 240) * scale; ++y) {
        for (int x = (rect.x + 320) * scale; x < (rect.x + rect.width + 320) * scale; ++x) {
            const kit::Color color = picture.At(x, y);
            const int high = std::max({color.r, color.g, color.b});
            const int low = std::min({color.r, color.g, color.b});
            sum += high > 0 ? float(high - low) / high : 0;
            ++count;
        }
    }
    return count > 0 ? sum / count : 0;
}

struct WheelCase {
    int32_t screen;
    std::vector<uint32_t> keys;         ///< Pressed on the way in.
    const char* row;                    ///< Under the pointer.
    std::vector<const char*> captions;  ///< That the list shows.
    const char* upArrow;
    const char* downArrow;
};

const WheelCase kWheelCases[] = {
    {kScreenTrickBook, {kKeyRight}, "STATUS_3", {"TRICKTEXT_1"}, "TrickScrollUp", "TrickScrollDown"},
    {kScreenChallenges, {}, "STATUS_2", {"CHALLENGE_1"}, "ChallengeScrollUp", "ChallengeScrollDown"},
    {kScreenGoodies,
     {},
     "select_button5",
     {"ITEM_Goodies_Text_001", "ITEM_Goodies_Text_002", "ITEM_Goodies_Text_003"},
     "scrollGoodiesUp",
     "scrollGoodiesDown"},
    {kScreenHallOfFame, {}, "Player_text_004", {"CategorySpinner"}, "ScrollLeftHOF", "ScrollRightHOF"},
    {kScreenSponsors, {}, "Sponsor_Name_003", {"LevelSpinner"}, "BTN_SCROLL_L", "BTN_SCROLL_R"},
};

TEST_F(Lists, TheWheelScrollsTheListUnderThePointerAsItsArrowsDo) {
    Unlockables().SetItemState("tamso", kLockSelectable);  // the second goodie, whose name tells it from the first
    for (const WheelCase& each : kWheelCases) {
        SCOPED_TRACE(each.captions.front());
        const auto shown = [&] {
            std::string text;
            for (const char* name : each.captions) text.append(Caption(name)).append("|");
            return text;
        };
        ASSERT_TRUE(Open(kScreenTourSummary));
        ASSERT_TRUE(Open(each.screen));
        for (const uint32_t key : each.keys) m_game->Tap({key});
        const std::string first = shown();
        Click(each.downArrow);
        const std::string next = shown();
        ASSERT_NE(next, first);
        Click(each.upArrow);
        ASSERT_EQ(shown(), first);

        PointAt(each.row);
        TurnWheel(-1);
        EXPECT_EQ(shown(), next) << "a notch towards the player is a press of the lower arrow";
        TurnWheel(1);
        EXPECT_EQ(shown(), first) << "and one away a press of the upper";
        TurnWheel(-2);
        Click(each.upArrow);
        EXPECT_EQ(shown(), next) << "two notches are two presses";

        Click(each.upArrow);
        PointOffTheLists();
        TurnWheel(-1);
        EXPECT_EQ(shown(), first) << "away from the list the wheel does nothing";
    }
}

TEST_F(Lists, TheWheelRollsTheCreditsOnAndBackByALineAndBackNoFurtherThanTheirStart) {
    ASSERT_TRUE(Open(kScreenCredits));
    // Each of the credits' line elements with its text and its place.
    const auto lines = [] {
        std::string lines;
        for (int element = 0; element < 18; ++element) {
            const std::string name = ormo::Format("Line%04d", element);
            lines += ormo::Format("%s@%g|", Caption(name).c_str(), Top()->GetElementPosition(name).z);
        }
        return lines;
    };
    const auto isEmpty = [&] { return lines().find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos; };
    PointAt("CreditsGround");
    TurnWheel(3);
    EXPECT_TRUE(isEmpty()) << "back at the start, before the first line";

    // Far enough on that every element has shown a line that it no longer shows.
    TurnWheel(-60);
    std::vector<std::string> rolled;  // an update apart
    for (int update = 0; update < 30; ++update) {
        rolled.push_back(lines());
        m_game->Play(kFrameTimeStep);
    }
    ASSERT_NE(rolled[0], rolled[1]) << "the credits roll by themselves";
    App().GetEventManager()->PostEvent(
        {.eventClass = CLASS_MOUSE, .eventType = IEVENT_AXIS_DELTA_X, .value = 1, .elementID = kMouseWheelElement});
    m_game->Play(kFrameTimeStep);
    // A notch away from the player took the lines back by a line of text and its gap, as the update rose by one step.
    EXPECT_EQ(lines(), rolled[30 - 21 + 1]);
    TurnWheel(100);
    EXPECT_TRUE(isEmpty()) << "and all the way back to the start";
}

TEST_F(Lists, PageDownAndUpMoveTheGoodiesByAPageAndStopAtTheEnds) {
    // Their names tell the first goodies apart.
    for (const char* item :
         {"marrek", "tamso", "sollo", "zuvek", "vintor", "nuvara", "boardwalk", "rooftops", "castle"})
        Unlockables().SetItemState(item, kLockSelectable);
    const auto window = [] {
        std::string names;
        for (int row = 1; row <= 8; ++row)
            names.append(Caption(ormo::Format("ITEM_Goodies_Text_%03d", row))).append("|");
        return names;
    };
    ASSERT_TRUE(Open(kScreenGoodies));
    std::vector<std::string> windows;  // for each first goodie
    for (int first = 0; first <= 34; ++first) {
        windows.push_back(window());
        Click("scrollGoodiesDown");
    }
    ASSERT_EQ(window(), windows.back()) << "the arrow stops at the end";
    ASSERT_NE(windows[8], windows[0]);
    ASSERT_TRUE(Open(kScreenTourSummary));
    ASSERT_TRUE(Open(kScreenGoodies));

    m_game->Tap({kKeyPageDown});
    EXPECT_EQ(window(), windows[8]);
    m_game->Tap({kKeyPageDown, kKeyPageDown, kKeyPageDown});
    EXPECT_EQ(window(), windows[32]);
    m_game->Tap({kKeyPageDown});
    EXPECT_EQ(window(), windows[34]) << "the last page ends with the last goodie";
    EXPECT_FALSE(Top()->IsElementActive("scrollGoodiesDown"));
    const auto look = [](std::string_view name) {
        return Top()->FindComponent<IGuiElementComponent>(name)->GetState();
    };
    m_game->Tap({kKeyPageDown});
    EXPECT_EQ(window(), windows[34]);
    EXPECT_EQ(look("select_button8"), kGuiHighlighted) << "a page past the end lights the last goodie";
    m_game->Tap({kKeyPageUp});
    EXPECT_EQ(window(), windows[26]);
    m_game->Tap({kKeyPageUp, kKeyPageUp, kKeyPageUp, kKeyPageUp});
    EXPECT_EQ(window(), windows[0]);
    EXPECT_FALSE(Top()->IsElementActive("scrollGoodiesUp"));
    m_game->Tap({kKeyPageUp});
    EXPECT_EQ(look("select_button1"), kGuiHighlighted) << "and a page before the start the first";
}

TEST_F(Lists, PageDownAndUpMoveTheSavedToursByAPage) {
    std::vector<std::string> names;
    for (int tour = 0; tour < 15; ++tour) names.push_back(ormo::Format("TOUR %02d", tour));
    for (const std::string& name : names) ASSERT_TRUE(SaveLoad().NewTour(name) && SaveLoad().SaveTour());
    ASSERT_TRUE(Open(kScreenTourContinue));
    const std::string first = Caption("TEAM_NAME1");

    m_game->Tap({kKeyPageDown});
    const std::string paged = Caption("TEAM_NAME1");
    ASSERT_TRUE(Open(kScreenTourSummary));
    ASSERT_TRUE(Open(kScreenTourContinue));
    for (int row = 0; row < 7; ++row) Click("BTN_SCROLL_D");
    EXPECT_EQ(Caption("TEAM_NAME1"), paged) << "seven rows on";
    EXPECT_NE(paged, first);

    m_game->Tap({kKeyPageDown});
    EXPECT_FALSE(Top()->IsElementActive("BTN_SCROLL_D")) << "the sixteenth tour ends the page";
    m_game->Tap({kKeyPageUp, kKeyPageUp});
    EXPECT_EQ(Caption("TEAM_NAME1"), first);
}

TEST_F(Lists, WhatCannotBeChosenLooksGreyed) {
    ASSERT_TRUE(Open(kScreenChallenges));
    m_game->Tap({kKeyDown, kKeyDown});  // to the rooftops, which have no boss challenge
    ASSERT_FALSE(Top()->IsElementActive("ChallengeTab3"));
    test::CPicture picture = DrawPicture();
    const float open = GetSaturation(picture, Top()->GetElementRect("ChallengeTab2"));
    EXPECT_LT(GetSaturation(picture, Top()->GetElementRect("ChallengeTab3")), open * 0.8f) << "open " << open;

    // A level that the tour has not reached, on the level screen, beside one that it has.
    Unlockables().SetItemState("boardwalk", kLockSelectable);
    ASSERT_TRUE(Open(kScreenSelectLevel));
    picture = DrawPicture();
    const float reached = GetSaturation(picture, Top()->GetElementRect("LEVEL_2"));
    EXPECT_LT(GetSaturation(picture, Top()->GetElementRect("LEVEL_4")), reached * 0.8f) << "reached " << reached;
}

}  // namespace
}  // namespace menus
