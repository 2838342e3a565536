/// The list of goodies. Choosing one tells how it is won or what it gives, and offers to play a bonus video.
#pragma once

#include <array>

#include "game/base/data/variable_loader.h"
#include "game/menu/base/game_screen.h"
#include "game/menu/base/row_window.h"
#include "game/menu/screens/progress/menu_movie.h"
#include "game/save/goodies.h"

namespace menus {

/// What "goodies.xml" tells of each goodie, locked and unlocked: its name, and then its description. A goodie that the
/// file leaves out is a fatal error that names the file.
std::array<GoodieTexts, kGoodieCount> LoadGoodieTexts();

class CMenuStateGoodies : public CSkateboardingMenuBase {
public:
    CMenuStateGoodies();

    void Enter(bool asScreen) override;
    void Exit() override;
    void Update(float seconds) override;

    /// During a video, Escape, cancel and pause end it, and nothing else counts.
    bool OnKeyDown(const Event& event) override;
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnButtonPressed(std::string_view name) override;
    void OnRolloverOn(const Rollover& rollover) override;
    void OnPopupShown(CMenuBase& popup) override;
    void OnPopupClosed(CMenuBase& popup) override;

private:
    struct Goodie {
        GoodieTexts texts;
        bool unlocked = false;

        /// Of its present state: 0 is the name and 1 the description. Empty where the file has none.
        std::string_view GetText(size_t index) const;
    };

    void OnUp() override { MoveFocus(-1); }
    void OnDown() override { MoveFocus(1); }
    void OnAccept() override { SelectRow(m_focusedRow); }
    /// A window's worth of rows further on, or back; the focus stays on its row.
    bool OnPage(int32_t direction) override;

    void LoadGoodies();
    void RefreshList();
    void Scroll(int32_t delta);
    void MoveFocus(int32_t delta);
    void FocusRow(int32_t row);
    void SelectRow(int32_t row);
    void PlayBonusVideo();
    void EndVideo();

    std::array<Goodie, kGoodieCount> m_goodies;
    CRowWindow m_rows;
    int32_t m_focusedRow = 0;
    int32_t m_selected = 0;
    CMenuMovie m_video{*this};
};

}  // namespace menus
