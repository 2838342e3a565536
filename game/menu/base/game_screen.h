/// The base of the game's screens and layers: transitions, sounds, the focus, the meaning of the menu actions, and the
/// set-up of the layers that a screen is seen with.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/math/matrix.h"
#include "game/menu/base/igame_menu.h"
#include "game/menu/base/tab_order.h"
#include "game/menu/menu_manager.h"

namespace menus {

/// What a screen wants of the layers.
enum LayerFlags : uint32_t {
    kSwooshNarrow = 0x2,
    kSwooshMedium = 0x4,
    kSwooshWide = 0x8,
    kHideLevel = 0x10,
    kHideBack = 0x20,
    kHideAccept = 0x40,
    kHideTitle = 0x80,
    kHideStripe = 0x100,
    kSkaterShifted = 0x200,
    kSkaterShown = 0x400,
    kBackIsCancel = 0x800,
    /// Exactly these hide the layers altogether.
    kNoLayers = kHideLevel | kHideBack | kHideAccept | kHideTitle | kHideStripe,
};

/// How long the smoke test stays on a screen.
constexpr int kSmokeTestUpdates = 10;

class CSkateboardingMenuBase : public CMenuBase, public virtual IGameMenu {
public:
    /// Draws the focus lit: on the element that KeepFocus named, or else on the first that can act. Entered again
    /// without a word of KeepFocus, the screen keeps its own.
    void Enter(bool asScreen) override;
    std::string GetFocusName() const override;
    void FocusOn(std::string_view name) override;
    void KeepFocus(std::string name) override { m_focusToKeep = std::move(name); }
    /// Moves the focus off an element that can no longer act.
    void Update(float seconds) override;
    void Exit() override;
    void LoadScene(bool asScreen) override;
    [[nodiscard]] bool UseTransitions() const override;
    void OnTransitionStart() override;

    /// Escape goes back in the menus, and pauses or resumes in the game. Page Down and Page Up go to OnPage.
    bool OnKeyDown(const Event& event) override;
    void OnMenuAction(MenuAction action, uint32_t controller) override;
    void OnElementRollover(const Rollover& rollover) override;
    void OnRolloverOn(const Rollover& rollover) override;
    void OnElementSelect(IGameObject& element) override;
    void OnClick() override;

    /// With the back sound. For a button that leads on, SetTarget is enough.
    void GoTo(int32_t id) override;
    /// Applies the changes and presses the focused element. It goes nowhere by itself.
    void Accept(int32_t id) override;

    /// In the element that SetRolloverElement named, or else in the toolbar's.
    void SetRolloverText(std::string_view text);
    void SetRolloverElement(std::string_view name) { m_rolloverElement = name; }
    /// Its variable "rolloverText", if any.
    static std::string_view GetRolloverText(IGameObject& element);

protected:
    /// `name` is also the root element's; `scenePath` lies under the art folder.
    CSkateboardingMenuBase(std::string name, std::string_view scenePath, uint32_t layerFlags,
                           DrawPosition position = kDrawScreen, bool is3D = false);

    /// These two move the focus.
    virtual void OnUp();
    virtual void OnDown();
    /// A page further down a list for a positive `direction`. False, and the key then gives no menu action, for a
    /// menu without a list that pages.
    virtual bool OnPage(int32_t /*direction*/) { return false; }
    virtual void OnRight() {}
    virtual void OnLeft() {}
    virtual void OnAction0() {}
    virtual void OnAction3() {}
    /// Accepts while the toolbar offers that, and otherwise presses the focused element.
    virtual void OnAccept();
    /// Goes back while the toolbar offers that.
    virtual void OnBack();

    CMenuManager& GetManager() const { return m_manager; }
    CTabOrder& GetTabOrder() { return m_tabOrder; }
    /// An unavailable button keeps its normal look, but faded.
    void SetButtonAvailable(std::string_view name, bool available);
    /// "select_button1" to "select_button8", and the toolbar's two buttons.
    void SetSelectButtonsActive(bool active);

private:
    struct SavedTransform {
        OrmoPtr<IGameObject> element;
        CMatrix matrix;
    };

    void SaveElementTransforms(IGameObject& element);
    void RestoreElementTransforms();
    void ApplyLayerFlags();
    void PressFocused();
    /// Lights the focused element as the controller does, without the rollover's sound.
    void ShowFocus();
    void TogglePause(uint32_t player = 0);

    CMenuManager& m_manager;
    uint32_t m_layerFlags;
    CTabOrder m_tabOrder{*this};
    std::string m_rolloverElement;
    std::optional<std::string> m_focusToKeep;  ///< Until the next Enter; empty for the first element.
    std::vector<SavedTransform> m_savedTransforms;
};

}  // namespace menus
