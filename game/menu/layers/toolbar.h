/// The layer in front of the screens: the title, a line of help, and the back and accept buttons.
#pragma once

#include "game/menu/layers/menu_layer.h"

namespace menus {

class CToolbarMenu : public CMenuLayer {
public:
    CToolbarMenu();

    void OnTransitionStart() override { ShowButtonsUnlit(); }
    void OnButtonPressed(std::string_view name) override;

    /// As a screen comes in: the pointer may have lit them on the one that was left.
    void ShowButtonsUnlit();
    void ShowFooter(bool show);
    void SetBackVisible(bool visible);
    void SetAcceptVisible(bool visible);
    void SetStripeVisible(bool visible);
    void SetAcceptActive(bool active);
    /// `frame` comes from GetMenuTitleFrame.
    void SetTitle(bool show, int32_t frame);
    /// Otherwise it reads "cancel".
    void SetBackButtonImage(bool isBack);

    [[nodiscard]] bool IsAcceptOffered() const;
    [[nodiscard]] bool IsBackOffered() const;

private:
    [[nodiscard]] bool IsOffered(std::string_view button) const;
};

}  // namespace menus
