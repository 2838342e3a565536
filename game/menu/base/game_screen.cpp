/*
 * Runs a screen from its loading to its exit and turns keys, menu actions and pointer rollovers
 * into focus moves, presses, navigation or pausing. Loading records where the elements lie;
 * entering puts them back, starts the transition, sets up the shared background and toolbar and
 * then lights the focus. The controller and the pointer act on one tab order, so a press goes to
 * the same element whichever of them chose it. The toolbar decides what accept and back mean, and
 * the game's state decides whether they count at all.
 */
#include "game/menu/base/game_screen.h"

#include "engine/input/input_device.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/component/ivariables_component.h"
#include "game/base/game_env.h"
#include "game/base/input/key_names.h"
#include "game/base/options/display_options.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/base/menu_titles.h"
#include "game/menu/layers/backgrounds.h"
#include "game/menu/layers/toolbar.h"

namespace menus {
namespace {

constexpr float kUnavailableOpacity = 0.444f;
constexpr int kSelectButtonCount = 8;

/// While the game runs, the same buttons belong to the skater.
bool HaveMenusTheInput() {
    return Env().GetStateId() == kAppStateMenu || Env().GetFlags().paused;
}

}  // namespace

CSkateboardingMenuBase::CSkateboardingMenuBase(std::string name, std::string_view scenePath, uint32_t layerFlags,
                                               DrawPosition position, bool is3D)
    : CMenuBase(std::move(name), InArtFolder(scenePath), position, is3D),
      m_manager(MenuManager()),
      m_layerFlags(layerFlags) {}

void CSkateboardingMenuBase::LoadScene(bool asScreen) {
    CMenuBase::LoadScene(asScreen);
    // Without this, loading again would leave the elements of the former scene in the list, and
    // the next Enter would move those too.
    m_savedTransforms.clear();
    if (const auto root = FindRoot()) SaveElementTransforms(*root);
}

void CSkateboardingMenuBase::Enter(bool asScreen) {
    CMenuBase::Enter(asScreen);
    // The transition in has to set out from the loaded layout, not from wherever earlier movement
    // left the elements.
    RestoreElementTransforms();
    StartTransitionIn(*this);
    ApplyLayerFlags();
    m_tabOrder.Build();
    // The wish is taken out as it is read, so it serves one Enter. With none, the tab order's
    // focus stays. With "Play", that element gets it if it exists. An empty or unknown name drops
    // the focus, and Restore then picks one.
    if (const std::optional<std::string> kept = std::exchange(m_focusToKeep, std::nullopt)) {
        const OrmoPtr<IGameObject> element = kept->empty() ? nullptr : FindElement(*kept);
        element ? m_tabOrder.SetFocus(*element) : m_tabOrder.DropFocus();
    }
    m_tabOrder.Restore();
    // Whichever device was used last, the screen shows what Return would press; the pointer takes it over by moving.
    ShowFocus();
}

std::string CSkateboardingMenuBase::GetFocusName() const {
    const OrmoPtr<IGameObject> focused = m_tabOrder.GetFocused();
    return focused ? focused->GetName() : std::string();
}

void CSkateboardingMenuBase::FocusOn(std::string_view name) {
    const OrmoPtr<IGameObject> element = FindElement(name);
    if (!element) return;
    m_tabOrder.SetFocus(*element);
    ShowFocus();
}

void CSkateboardingMenuBase::Update(float seconds) {
    // Settle reports that the focus has moved, and the new element has yet to be lit and its text
    // shown.
    CMenuBase::Update(seconds);
    // A screen may grey the focused element as it is entered.
    if (m_tabOrder.Settle()) ShowFocus();
}

void CSkateboardingMenuBase::ShowFocus() {
    const OrmoPtr<IGameObject> focused = m_tabOrder.GetFocused();
    // An inactive element stays as it is, and the rollover text isn't touched.
    if (!focused || !focused->IsActive()) return;
    SetLookIfActive(*focused, kGuiHighlighted);
    SetRolloverText(GetRolloverText(*focused));
}

void CSkateboardingMenuBase::Exit() {
    CMenuBase::Exit();
    // The focus itself is kept; only its light goes out, and the next Enter puts it on again.
    if (const auto focused = m_tabOrder.GetFocused()) SetLookIfActive(*focused, kGuiNormal);
    StartTransitionOut(*this);
}

bool CSkateboardingMenuBase::UseTransitions() const {
    return DisplayOptions().GetFullscreenFXOn();
}

void CSkateboardingMenuBase::OnTransitionStart() {
    CMenuBase::OnTransitionStart();
    // The sound belongs to the movement, so a screen that appears at once makes none.
    if (UseTransitions()) AnnounceSlide();
}

void CSkateboardingMenuBase::SaveElementTransforms(IGameObject& element) {
    // Only GUI elements and menus are recorded, but the walk below goes on through other objects
    // too, so a button inside a plain group is still found.
    if (element.GetComponent(kComponentGuiElement) || element.GetComponent(kComponentMenu))
        m_savedTransforms.push_back({&element, element.GetFrame()->GetMatrix()});
    for (const auto& child : *element.GetChildren()) SaveElementTransforms(*child);
}

void CSkateboardingMenuBase::RestoreElementTransforms() {
    for (const auto& [element, matrix] : m_savedTransforms) element->GetFrame()->SetMatrix(matrix);
}

void CSkateboardingMenuBase::ApplyLayerFlags() {
    CBackgroundMenu* background = m_manager.GetBackgroundMenu();
    CToolbarMenu* toolbar = m_manager.GetToolbar();
    if (!background || !toolbar) return;
    // This compares the whole value, not single bits: 0x1F0 hides the layers, while 0x3F0, which
    // adds kSkaterShifted, goes on to the set-up below.
    if (m_layerFlags == kNoLayers) {
        m_manager.ShowBaseMenu(false);
        return;
    }

    // True when at least one of the given bits is set.
    const auto has = [this](uint32_t flags) { return (m_layerFlags & flags) != 0; };
    // Also where no transition tells the toolbar that a screen comes in.
    toolbar->ShowButtonsUnlit();
    toolbar->ShowFooter(true);
    background->ShowSwooshNarrow(has(kSwooshNarrow));
    background->ShowSwooshMedium(has(kSwooshMedium));
    background->ShowSwooshWide(has(kSwooshWide));
    toolbar->SetBackVisible(!has(kHideBack));
    toolbar->SetAcceptVisible(!has(kHideAccept));
    toolbar->SetStripeVisible(!has(kHideStripe));
    m_manager.ShowLevelBackground(!has(kHideLevel));
    toolbar->SetBackButtonImage(!has(kBackIsCancel));
    toolbar->SetTitle(!has(kHideTitle), GetMenuTitleFrame(GetMenuId()));
    // Clears what the previous screen left. Enter calls ShowFocus after this, which fills in the
    // text of the focused element; in the other order that text would be lost.
    toolbar->SetRolloverText({});
    // Either flag shows the skater, as 0x200 and 0x400 are tested together; only kSkaterShifted
    // also moves him.
    m_manager.ShowSkaterBackground(has(kSkaterShifted | kSkaterShown), has(kSkaterShifted));
}

bool CSkateboardingMenuBase::OnKeyDown(const Event& event) {
    // Tested before the state, so paging works in the menus and in the game alike. The key counts
    // as handled only if OnPage says so.
    if (event.elementID == kKeyPageDown || event.elementID == kKeyPageUp)
        return OnPage(event.elementID == kKeyPageDown ? 1 : -1);
    if (Env().GetStateId() == kAppStateMenu) {
        if (event.elementID != kKeyEscape) return false;
        GoTo(kMenuBack);
        return true;
    }
    // Each player of the two-player game has a pause key of his own, so that the pause knows whose it is.
    const std::optional<uint32_t> player = FindPausingPlayer(event.elementID, Env().GetPlayerCount());
    if (!player) return false;
    TogglePause(*player);
    return true;
}

void CSkateboardingMenuBase::OnMenuAction(MenuAction action, uint32_t) {
    switch (action) {
        case kActionCancel: return OnAction0();
        case kActionBack: return OnBack();
        case kActionAccept: return OnAccept();
        case kActionExtra: return OnAction3();
        // No player is passed on here, so a pause by menu action counts as player 0's.
        case kActionPause: return TogglePause();
        case kActionUp: return OnUp();
        case kActionDown: return OnDown();
        case kActionRight: return OnRight();
        case kActionLeft: return OnLeft();
    }
}

void CSkateboardingMenuBase::TogglePause(uint32_t player) {
    // A pause popup that is on its way would open over a running game.
    if (Env().GetStateId() != kAppStateGame || m_manager.IsNavigating()) return;
    // A running game is paused and a paused one resumed, but under a pause submenu the call does
    // nothing.
    if (!Env().GetFlags().paused) {
        m_manager.PauseGame(true, player);
    } else if (!Env().GetFlags().pauseSubMenu) {
        m_manager.ResumeGame(true);
    }
}

void CSkateboardingMenuBase::OnUp() {
    m_tabOrder.CycleUp();
}

void CSkateboardingMenuBase::OnDown() {
    m_tabOrder.CycleDown();
}

void CSkateboardingMenuBase::OnAccept() {
    const CToolbarMenu* toolbar = m_manager.GetToolbar();
    // The whole "toolbar && ..." is the condition of the choice, so without a toolbar the focused
    // element is pressed. In a running game neither happens.
    if (HaveMenusTheInput()) toolbar && toolbar->IsAcceptOffered() ? Accept(kMenuBack) : PressFocused();
}

void CSkateboardingMenuBase::OnBack() {
    const CToolbarMenu* toolbar = m_manager.GetToolbar();
    if (HaveMenusTheInput() && toolbar && toolbar->IsBackOffered()) GoTo(kMenuBack);
}

void CSkateboardingMenuBase::GoTo(int32_t id) {
    PlayBackSound();
    SetTarget(id);
}

void CSkateboardingMenuBase::Accept(int32_t) {
    // Applied before the press, which may lead away from the screen. This happens even while the
    // game runs; only the press needs the menus to have the input.
    ApplyChanges();
    PlayBackSound();
    if (HaveMenusTheInput()) PressFocused();
}

void CSkateboardingMenuBase::PressFocused() {
    if (const auto focused = m_tabOrder.GetFocused()) Press(*focused);
}

void CSkateboardingMenuBase::OnElementRollover(const Rollover& rollover) {
    // Returning before the base is told keeps the focused element lit after the pointer has gone.
    if (m_tabOrder.IsLeftByPointer(rollover)) return;
    m_tabOrder.FollowRollover(rollover);
    CMenuBase::OnElementRollover(rollover);
    // An element that can't take the focus was only lit while the pointer lay on it.
    if (rollover.byPointer && !rollover.entered) m_tabOrder.Draw();
}

void CSkateboardingMenuBase::OnRolloverOn(const Rollover& rollover) {
    AnnounceRollover();
    SetRolloverText(GetRolloverText(rollover.element));
}

void CSkateboardingMenuBase::OnElementSelect(IGameObject& element) {
    PlayClickSound();
    CMenuBase::OnElementSelect(element);
}

void CSkateboardingMenuBase::OnClick() {
    AnnounceClick();
}

void CSkateboardingMenuBase::SetRolloverText(std::string_view text) {
    CToolbarMenu* toolbar = m_manager.GetToolbar();
    if (!m_rolloverElement.empty()) {
        SetElementCaption(m_rolloverElement, text);
    } else if (toolbar && toolbar != this) {
        toolbar->SetRolloverText(text);
    }
}

std::string_view CSkateboardingMenuBase::GetRolloverText(IGameObject& element) {
    const auto variables = element.GetComponent<IVariablesComponent>();
    const char* text = variables ? variables->GetString("rolloverText") : nullptr;
    // A missing text becomes an empty one, since a string_view can't be made from null. The view
    // borrows the characters, so it is for use at once.
    return text ? text : "";
}

void CSkateboardingMenuBase::SetButtonAvailable(std::string_view name, bool available) {
    SetElementEnabled(name, available, false);
    const OrmoPtr<IGameObject> focused = m_tabOrder.GetFocused();
    // A focused button that becomes available is lit again. One that becomes unavailable loses its
    // light here, and the next Update moves the focus on.
    SetElementFrame(name, available && focused && focused->GetName() == name ? kGuiHighlighted : kGuiNormal);
    SetElementOpacity(name, available ? 1 : kUnavailableOpacity);
}

void CSkateboardingMenuBase::SetSelectButtonsActive(bool active) {
    for (int button = 1; button <= kSelectButtonCount; ++button)
        SetElementEnabled("select_button" + std::to_string(button), active, active);
    if (CToolbarMenu* toolbar = m_manager.GetToolbar()) {
        toolbar->SetBackVisible(active);
        // Accept comes back only on a screen whose flags don't hide it.
        toolbar->SetAcceptVisible(active && !(m_layerFlags & kHideAccept));
    }
}

}  // namespace menus
