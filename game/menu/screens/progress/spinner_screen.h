/// A wide screen whose content follows one spinner, which left, right and two arrows turn.
#pragma once

#include <optional>

#include "game/menu/base/game_screen.h"
#include "game/menu/sbmenu/spinner.h"

namespace menus {

constexpr uint32_t kPageLayers = kSwooshWide | kHideAccept;

/// The fonts of a list's entries.
constexpr std::string_view kOpenFont = "BlockBE_18_white_blkoutline";
constexpr std::string_view kLockedFont = "BlockBE_18_grey_blkoutline";

struct SpinnerElements {
    std::string_view value;
    std::string_view leftArrow;
    std::string_view rightArrow;
};

class CSpinnerScreen : public CSkateboardingMenuBase {
public:
    /// Each visit begins at the first value.
    void Enter(bool asScreen) override;
    void Exit() override;
    void ListLayoutElements(std::vector<std::string_view>& names) const override;
    void OnButtonPressed(std::string_view name) override;
    void OnSpinnerChanged(CBaseSpinner& /*spinner*/, uint32_t index) override { ShowPage(index); }

protected:
    CSpinnerScreen(std::string name, std::string_view scenePath, const SpinnerElements& elements);

    /// Once for each visit, before the first page shows.
    virtual void FillSpinner(CCaptionSpinner& spinner) { spinner.ReadCaptions(); }
    virtual void ShowPage(uint32_t index) = 0;
    /// Next for a positive `delta`, else previous.
    void TurnSpinner(int32_t delta);

    /// These turn the spinner.
    void OnRight() override { TurnSpinner(1); }
    void OnLeft() override { TurnSpinner(-1); }

private:
    SpinnerElements m_elements;
    std::optional<CCaptionSpinner> m_spinner;  ///< Between Enter and Exit.
};

}  // namespace menus
