/// The choice of skater: a carousel of portraits, with the skills or the story of the one in the middle. Browsing makes
/// each the first player's skater, so that the preview shows it; the choice is settled on Exit.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/base/data/characters.h"
#include "game/base/data/variable_loader.h"
#include "game/menu/base/game_screen.h"
#include "game/menu/sbmenu/spinner.h"
#include "game/save/goodies.h"
#include "game/save/lock_state.h"

namespace menus {

class CMenuStateSelectPlayer : public CSkateboardingMenuBase {
public:
    CMenuStateSelectPlayer();

    void Enter(bool asScreen) override;
    void Exit() override;
    void Update(float seconds) override;
    /// A click on a face turns to that skater, as the arrows do one by one.
    void OnButtonPressed(std::string_view name) override;
    void OnElementRollover(const Rollover& rollover) override;
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;
    void Accept(int32_t id) override;
    /// Gives up the browsing.
    void GoTo(int32_t id) override;
    /// The game's talk key talks here too.
    bool OnKeyDown(const Event& event) override;

protected:
    void OnLeft() override { Select(m_selected - 1); }
    void OnRight() override { Select(m_selected + 1); }
    void OnUp() override;
    void OnDown() override;
    void OnAction0() override { m_pageSpinner->Next(); }
    /// Alt talks, as the talk key does.
    void OnAction3() override { Talk(); }

private:
    /// Both are padded to their full length.
    struct SkaterInfo {
        std::vector<float> skills;
        std::vector<std::string> bio;
        std::string unlock;  ///< What wins the skater, for while he is locked.
    };

    static SkaterInfo ReadSkaterInfo(int32_t skater, const std::array<GoodieTexts, kGoodieCount>& goodies);

    /// Round the ends of the carousel.
    void Select(int32_t skater);
    void ShowName(LockState state);
    void ShowThumbnails();
    void ShowSkills(LockState state);
    /// The skills, or for a locked skater the note that says so; or else the story.
    void ShowPage();
    void ShowBiography(LockState state);
    void ShowPreview(LockState state);
    void ScrollBiography(bool forward);
    void RefreshTextArrows();
    void PlayThemeSong() const;
    void Talk();
    void StoreChoice() const;

    std::vector<SkaterInfo> m_skaters;
    std::unique_ptr<CCaptionSpinner> m_pageSpinner;  ///< Skills or biography.
    int32_t m_selected = kDefaultSkater;
    int32_t m_skaterAtEntry = kDefaultSkater;
    int32_t m_firstPlayersSkater = kDefaultSkater;  ///< At entry, which browsing changes.
    bool m_bioShown = false;
    int m_smokeUpdates = 0;
};

}  // namespace menus
