/// The stack of menus (a screen and the popups over it), the history of screens, a cache of the current and the
/// previous screen, and the registered menus, which stay while screens come and go. A screen that the player comes back
/// to (one that the history holds) opens with the focus on the element that had it when the screen was last left, until
/// the cache is cleared; one that the player goes on to opens on its first element, cached or not.
///
/// Navigation is queued: one command at a time, which a new one replaces, and of which each update runs one step. While
/// a step waits for a transition the menus of the stack are not updated.
#pragma once

#include <deque>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/base/framework/app_base.h"
#include "game/menu/sbmenu/menu_base.h"
#include "game/menu/sbmenu/menu_graphics.h"

namespace sbmenu {

class CMenuSubsys : public virtual IObject, public sbcore::CSubsystem {
public:
    ~CMenuSubsys() override;

    /// False while a modal dialog is up. After an id that has no menu, the screen that was left is entered again.
    [[nodiscard]] bool GoToMenu(int32_t id);
    /// Nothing on the first screen.
    void Back();
    /// `owner`, which may be null, hears of the popup. Nothing comes of an id that has no popup.
    void OpenPopup(int32_t id, CMenuBase* owner);
    /// Nothing when the top menu is a screen.
    void ClosePopup();
    /// Opens it like a popup, and holds back GoToMenu until it closes. False while a command is queued.
    [[nodiscard]] bool ShowModalDialog(CMenuBase* dialog);
    /// Both steps of closing at once. False leaves the popup on the stack, in its transition.
    [[nodiscard]] bool CloseModalNow();
    /// Enters a popup's menu as a screen, directly below the menu `anchorId` or else on top.
    void OpenOverlay(int32_t id, CMenuBase* owner, int32_t anchorId);
    void CloseOverlay(int32_t id);
    /// At once.
    void RemoveFromStack(int32_t id);
    [[nodiscard]] bool IsNavigating() const { return m_step != Step::kNone; }
    /// The screens that Back walks through, the current one last. Each is there once: going to a screen that is
    /// there already takes the history back to it, so that it stays as long as the deepest path through the menus.
    std::span<const int32_t> GetHistory() const { return m_history; }

    OrmoPtr<CMenuBase> GetTopMenu() const;
    int32_t GetTopMenuId() const;
    /// The current screen, whatever is over it.
    OrmoPtr<CMenuBase> GetBottomMenu() const { return m_stack.empty() ? nullptr : m_stack.back().menu; }
    /// The top menu, unless it has been left or has to wait.
    OrmoPtr<CMenuBase> GetInputMenu() const;
    /// A popup that is typed into has been asked for, and does not take input yet: what is typed meanwhile is kept
    /// for it.
    [[nodiscard]] bool IsOpeningTypedPopup() const;
    /// That popup is on top and takes input.
    [[nodiscard]] bool IsTypedPopupReady() const;
    /// While something waits for the data saver and runs frames, only a modal dialog takes input.
    void SetWaitingForSaver(bool waiting) { m_waitingForSaver = waiting; }
    [[nodiscard]] bool IsWaitingForSaver() const { return m_waitingForSaver; }

    /// From the cache, or else new. Null for an id that has no menu.
    OrmoPtr<CMenuBase> GetMenu(int32_t id);
    /// False for an id that is registered already or has no menu.
    [[nodiscard]] bool RegisterMenu(int32_t id);
    [[nodiscard]] bool UnregisterMenu(int32_t id);
    void UnregisterAll();
    const std::vector<OrmoPtr<CMenuBase>>& GetRegisteredMenus() const { return m_registered; }

    void SetCacheMenus(bool cache) { m_cacheMenus = cache; }
    [[nodiscard]] bool CachesMenus() const { return m_cacheMenus; }
    void AddToCache(CMenuBase& menu);
    void RemoveFromCache(int32_t id);
    /// Keeps only the top menu and, while menus are cached, the previous screen.
    void SweepCache();
    /// Also forgets where the focus was when each screen was left.
    void ClearCache();
    /// The element that a screen comes back focused on, as if it had been left from there.
    void RememberFocus(int32_t screen, std::string name) { m_focusWhenLeft[screen] = std::move(name); }

    /// No menu hears the GUI events of an ignored element.
    void AddIgnoredElement(IGameObject* element) { m_ignoredElements.emplace_back(element); }
    void RemoveIgnoredElement(const IGameObject* element);
    [[nodiscard]] bool IsElementIgnored(const IGameObject* element) const;

    // These five act on the stack from the top down, and then on the registered menus.
    void AttachHandlerToAll() { CallOnAll(&CMenuBase::AttachEventHandler); }
    void DetachHandlerFromAll() { CallOnAll(&CMenuBase::DetachEventHandler); }
    void SuspendAll() { CallOnAll(&CMenuBase::Suspend); }
    void ResumeAll() { CallOnAll(&CMenuBase::Resume); }
    void FollowLayoutInAll() { CallOnAll(&CMenuBase::FollowLayout); }

    CMenuGraphics& GetGraphics() { return m_graphics; }
    CMenuEventHandler& GetEventHandler() const { return *m_eventHandler; }
    void SetRenderTarget(IRenderTarget* target) { m_graphics.SetRenderTarget(target); }

    virtual sbcore::ScreenSize GetScreenSize() const = 0;
    /// Both answer null for an id without a class.
    virtual OrmoPtr<CMenuBase> CreateMenu(int32_t id) = 0;
    virtual OrmoPtr<CMenuBase> CreatePopup(int32_t id, CMenuBase* owner) = 0;
    /// Whether the popup of that id takes a text typed on the keyboard.
    [[nodiscard]] virtual bool TakesTyping(int32_t /*popupId*/) const { return false; }
    void ExitTopMenu();

protected:
    CMenuSubsys();

    void OnAttach() override;
    /// Lets go of every menu, while the subclass that they may call is still whole.
    void OnDetach() override;
    void OnUpdate(float seconds) override;

private:
    enum class Step {
        kNone,
        kDropStale,
        kExitScreen,
        kEnterScreen,
        kOpenOverlay,
        kExitOverlay,
        kRemoveOverlay,
        kOpenPopup,
        kExitPopup,
        kRemovePopup,
    };

    struct StackEntry {
        OrmoPtr<CMenuBase> menu;
        int32_t id;
        bool isPopup;
    };
    using Stack = std::deque<StackEntry>;

    void Queue(Step step, int32_t target, CMenuBase* owner = nullptr);
    void RunStep();
    [[nodiscard]] bool IsWaitingStep() const;
    [[nodiscard]] bool IsTopIdle() const;
    [[nodiscard]] bool IsPopupOnTop() const { return !m_stack.empty() && m_stack.front().isPopup; }
    Stack::iterator FindInStack(int32_t id);
    void Remove(Stack::iterator entry);

    void DropStaleEntries();
    void EnterScreen(int32_t target);
    /// Last; a screen that is there already drops those that came after it instead.
    void AddToHistory(int32_t id);
    /// Of the screen at the bottom of the stack, which is being left.
    void RememberFocusOfScreenLeft();
    void EnterOverlay(int32_t id, CMenuBase* owner);
    void EnterPopup(int32_t id, CMenuBase* owner);
    void ExitPopup();
    void RemovePopup();

    template <class Predicate>
    bool Discard(std::vector<OrmoPtr<CMenuBase>>& menus, Predicate isUnwanted);
    void CallOnAll(void (CMenuBase::*operation)());

    CMenuGraphics m_graphics;
    OrmoPtr<CMenuEventHandler> m_eventHandler;
    std::vector<OrmoPtr<IGameObject>> m_ignoredElements;

    Stack m_stack;                   ///< The front is the top.
    std::vector<int32_t> m_history;  ///< The last is the current screen.
    int32_t m_previousScreenId = kNoMenu;
    std::vector<OrmoPtr<CMenuBase>> m_registered;
    std::vector<OrmoPtr<CMenuBase>> m_cache;
    std::map<int32_t, std::string> m_focusWhenLeft;  ///< By screen.
    bool m_cacheMenus = true;

    Step m_step = Step::kNone;
    int32_t m_target = kNoMenu;
    int32_t m_anchorId = kNoMenu;
    OrmoWeakPtr<CMenuBase> m_popupOwner;
    OrmoPtr<CMenuBase> m_pendingDialog;
    bool m_modalDialogUp = false;
    bool m_waitingForSaver = false;
};

}  // namespace sbmenu
