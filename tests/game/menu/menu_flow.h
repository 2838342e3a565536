/// Fixtures that run the whole game and work its menus by keys and clicks.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/event/event_manager.h"
#include "engine/render/core/icamera.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/menu/menu_manager.h"
#include "game/save/save_load.h"
#include "tests/support/game/running_game.h"

namespace menus {

class MenuFlow : public testing::Test {
protected:
    void SetUp() override {
        Manager().GetGraphics().SetRenderSuppressed(true);  // drawing is most of the time that these tests would take
        ASSERT_TRUE(Reaches(kScreenMainMenu));
    }

    static CMenuManager& Manager() { return *App().GetMenuManager(); }
    static OrmoPtr<CMenuBase> Top() { return Manager().GetTopMenu(); }

    bool Reaches(int32_t id) {
        const bool reached = m_game->PlayUntil(
            [id] { return Manager().GetTopMenuId() == id && Top() && Top()->IsIdle() && !Manager().IsNavigating(); },
            5);
        m_game->Play(2 * kFrameTimeStep);
        return reached;
    }

    /// By the keys: Return on `button` of the top menu, which leads to `reached`.
    bool Press(std::string_view button, int32_t reached) {
        Top()->FocusOn(button);
        m_game->Tap({kKeyEnter});
        return Reaches(reached);
    }
    /// From a screen that leads into a level, such as a tour's hub: the level of the current options, in play.
    bool EnterLevel() { return Manager().GoToMenu(kScreenLoading) && Reaches(kScreenInGame); }

    /// From the main menu, a round for two: the first player takes the skater two to the left of the one offered,
    /// the second the one to the right of his; on the level pick.
    bool PickTwoSkaters() {
        Click("HeadToHeadButton");
        if (!Reaches(kScreenSelectPlayerOne)) return false;
        m_game->Tap({kKeyLeft, kKeyLeft, kKeyEnter});
        if (!Reaches(kScreenSelectPlayerTwo)) return false;
        m_game->Tap({kKeyRight, kKeyEnter});
        return Reaches(kScreenSelectLevel);
    }
    /// From the level pick of a round for two, by Return on it and on the round's options: the level in play.
    bool StartTheRound() {
        m_game->Tap({kKeyEnter});
        if (!Reaches(kScreenH2HOptions)) return false;
        m_game->Tap({kKeyEnter});
        return Reaches(kScreenInGame);
    }

    /// By the keys, from a level in play: Escape opens `pause`, whose leave button asks, and the answer yes lands on
    /// `landing`.
    bool LeaveLevel(int32_t pause, int32_t landing) {
        m_game->Tap({kKeyEscape});
        if (!Reaches(pause)) return false;
        m_game->Tap({kKeyUp, kKeyEnter});
        if (!Reaches(kPopupMessageBox)) return false;
        m_game->Tap({kKeyLeft, kKeyEnter});
        return Reaches(landing);
    }

    /// With the mouse.
    void Click(std::string_view name) {
        PointAt(name);
        PressMouse();
    }
    /// As the mouse reports it, which is only on the axes along which it moves.
    void PointAt(std::string_view name, bool horizontally = true) {
        MovePointer(name, horizontally);
        m_game->Play(2 * kFrameTimeStep);
    }
    /// The move and the click in one frame, as a tap on a touch screen or a quick hand sends them.
    void ClickAsItMoves(std::string_view name) {
        MovePointer(name, true);
        PressMouse();
    }
    void MovePointer(std::string_view name, bool horizontally) {
        // A scene finds the pointer through the camera that last drew it.
        EXPECT_TRUE(Manager().GetGraphics().RenderAlone(Top()->GetSceneHandle()));
        const CVector3 place = Top()->GetElementPosition(name);
        const float scale = Top()->GetCamera()->GetViewport().width / 640.0f;
        CEventManager& events = *App().GetEventManager();
        if (horizontally) events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_X, (place.x + 320) * scale});
        events.PostEvent({CLASS_MOUSE, IEVENT_AXIS_POS_Y, (place.z + 240) * scale});
    }
    /// As in the game, which draws every frame: a scene finds the pointer through the camera that last drew it.
    void LetThePointerLook() {
        Manager().GetGraphics().SetRenderSuppressed(false);
        m_game->DrawFrame();
        Manager().GetGraphics().SetRenderSuppressed(true);
        m_game->Play(2 * kFrameTimeStep);
    }
    void PressMouse() {
        CEventManager& events = *App().GetEventManager();
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_DOWN, 1});
        events.PostEvent({CLASS_MOUSE, IEVENT_BUTTON_UP, 0});
        m_game->DrawFrame();
    }

    void AddTours(std::initializer_list<std::string_view> names) {
        MenuOptions().SetCurrentLevel(0);
        for (const std::string_view name : names) ASSERT_TRUE(SaveLoad().NewTour(name) && SaveLoad().SaveTour());
        Top()->OnReady();
    }

    OrmoPtr<test::CRunningGame> m_game = CreateObject<test::CRunningGame>("/NOINTRO");
};

/// The same, with a tour loaded and its hub showing.
class TourPages : public MenuFlow {
protected:
    void SetUp() override {
        MenuFlow::SetUp();
        DisplayOptions().SetFullscreenFXOn(false);
        DisplayOptions().SetShadowsOn(false);
        AddTours({"A"});
        ASSERT_TRUE(Open(kScreenTourHome));
    }

    bool Open(int32_t id) { return Manager().GoToMenu(id) && Reaches(id); }
    void Capture(std::string_view name) {
        Manager().GetGraphics().SetRenderSuppressed(false);
        m_game->Capture(name);
        Manager().GetGraphics().SetRenderSuppressed(true);
    }
    static std::string Caption(std::string_view name) { return Top()->GetElementCaption(name); }
};

}  // namespace menus
