/*
 * Keeps a stack of menus whose front is the top, and changes it step by step. Commands only queue
 * a step with its target; OnUpdate runs one step per frame, and steps that follow an exit wait
 * until the top menu is idle. The history of screen ids tells Back where to go, and the focus
 * names kept by id let a screen reopen where the player left it. Popups suspend the other menus,
 * while overlays are slipped in beside them. Registered and cached menus live in lists of their
 * own, and Discard exits them and unloads their scenes.
 */
#include "game/menu/sbmenu/menu_subsys.h"

#include <algorithm>

#include "game/menu/sbmenu/menu_event_handler.h"

namespace sbmenu {
namespace {

// Caps the time that menus see in one update: after a pause of half a second they still advance by
// a sixth.
constexpr float kLongestTimeStep = 1.0f / 6;

// Taken by value, so the menu outlives its own Exit even if that removes it from a list. The
// IsActive test keeps a menu from being exited twice.
void ExitIfActive(OrmoPtr<CMenuBase> menu) {
    if (menu && menu->IsActive()) menu->Exit();
}

auto HasId(int32_t id) {
    return [id](const OrmoPtr<CMenuBase>& menu) { return menu->GetMenuId() == id; };
}

}  // namespace

// Both members receive a subsystem that is still being constructed, so their constructors may only
// store the reference.
CMenuSubsys::CMenuSubsys() : m_graphics(*this), m_eventHandler(CreateObject<CMenuEventHandler>(*this)) {}

CMenuSubsys::~CMenuSubsys() = default;

void CMenuSubsys::OnAttach() {
    AddComponent(m_graphics);
    m_eventHandler->ListenToDevices();
}

void CMenuSubsys::OnDetach() {
    // Dropped first, so that no menu leaving below can bring the waiting dialog up.
    m_pendingDialog.Reset();
    while (!m_stack.empty()) {
        ExitTopMenu();
        Remove(m_stack.begin());
    }
    ClearCache();
    UnregisterAll();
}

// Commands

void CMenuSubsys::Queue(Step step, int32_t target, CMenuBase* owner) {
    // There is one slot, so a later command replaces one that hasn't finished: GoToMenu followed
    // by OpenPopup in the same frame opens only the popup.
    m_step = step;
    m_target = target;
    m_popupOwner = owner;
}

bool CMenuSubsys::GoToMenu(int32_t id) {
    // A modal dialog blocks screen changes, and the caller learns it from the false.
    if (!m_modalDialogUp) Queue(Step::kDropStale, id);
    return !m_modalDialogUp;
}

void CMenuSubsys::Back() {
    // Needs two entries, the current screen and the one to return to. EnterScreen turns kMenuBack
    // into an id.
    if (m_history.size() > 1) Queue(Step::kDropStale, kMenuBack);
}

void CMenuSubsys::OpenPopup(int32_t id, CMenuBase* owner) {
    Queue(Step::kOpenPopup, id, owner);
}

void CMenuSubsys::ClosePopup() {
    Queue(Step::kExitPopup, kNoMenu);
}

// The popup is queued with kNoMenu, which tells EnterPopup to take m_pendingDialog instead of
// creating a menu. OpenPopup only queues, so the dialog is in place before the step runs.
bool CMenuSubsys::ShowModalDialog(CMenuBase* dialog) {
    if (IsNavigating()) return false;
    OpenPopup(kNoMenu, nullptr);
    m_pendingDialog = dialog;
    m_modalDialogUp = true;
    return true;
}

// A dialog that hasn't opened yet is just forgotten; a step still queued for it finds nothing to
// enter. One that is open is exited, and false means that the top menu isn't idle yet and the
// popup is still on the stack, though the modal flag is already cleared.
bool CMenuSubsys::CloseModalNow() {
    if (std::exchange(m_pendingDialog, nullptr)) {
        m_modalDialogUp = false;
        return true;
    }
    ExitPopup();
    if (!IsTopIdle()) return false;
    RemovePopup();
    return true;
}

void CMenuSubsys::OpenOverlay(int32_t id, CMenuBase* owner, int32_t anchorId) {
    Queue(Step::kOpenOverlay, id, owner);
    m_anchorId = anchorId;
}

void CMenuSubsys::CloseOverlay(int32_t id) {
    Queue(Step::kExitOverlay, id);
}

// Steps

void CMenuSubsys::OnUpdate(float seconds) {
    // Somebody waits for this dialog's answer, so it opens even if another command took its turn.
    // Not navigating, so it is shown.
    if (m_pendingDialog && !IsNavigating()) (void)ShowModalDialog(m_pendingDialog);
    RunStep();
    // DeliverTypedAhead drops the keys if the popup isn't ready, so it must not run while the
    // popup is still on its way.
    if (!IsOpeningTypedPopup()) m_eventHandler->DeliverTypedAhead();
    // Screens and popups come and go, lists scroll and tabs turn under a pointer that stays where it is.
    FollowLayoutInAll();
    // While a step waits for the top menu to become idle, no menu on the stack is updated.
    if (IsWaitingStep()) return;
    // Counted from the bottom, since a menu's update may take a dialog off the top.
    for (size_t height = m_stack.size(); height > 0; --height) {
        // With three menus, height 3 is index 0, the top. If its update removes it, height 2 is
        // index 0 of the remaining two, so none is skipped or updated twice. If it removes two,
        // height 2 exceeds the size of 1 and is passed over.
        if (height > m_stack.size()) continue;
        const OrmoPtr<CMenuBase> menu = m_stack[m_stack.size() - height].menu;
        menu->Update(std::min(seconds, kLongestTimeStep));
    }
}

// Opening a popup also waits in RunStep but isn't listed here, so the menus go on being updated
// until it opens.
bool CMenuSubsys::IsWaitingStep() const {
    return m_step == Step::kEnterScreen || m_step == Step::kRemoveOverlay || m_step == Step::kRemovePopup;
}

// A screen change takes at least three calls: stale entries are dropped, the top menu exits, and
// once it is idle the new screen enters.
void CMenuSubsys::RunStep() {
    if ((IsWaitingStep() || m_step == Step::kOpenPopup) && !IsTopIdle()) return;
    // A step is over before it acts, so that the menus it calls may queue a command or run frames.
    switch (std::exchange(m_step, Step::kNone)) {
        case Step::kNone: break;
        case Step::kDropStale:
            m_step = Step::kExitScreen;
            DropStaleEntries();
            break;
        case Step::kExitScreen:
            // The following step is set before any menu is called, so a command that the menu
            // queues from its Exit replaces it instead of being overwritten.
            m_step = Step::kEnterScreen;
            ExitTopMenu();
            break;
        case Step::kEnterScreen: EnterScreen(m_target); break;
        case Step::kOpenOverlay: EnterOverlay(m_target, m_popupOwner.Lock()); break;
        case Step::kExitOverlay:
            m_step = Step::kRemoveOverlay;
            if (const auto entry = FindInStack(m_target); entry != m_stack.end()) ExitIfActive(entry->menu);
            break;
        case Step::kRemoveOverlay: RemoveFromStack(m_target); break;
        case Step::kOpenPopup: EnterPopup(m_target, m_popupOwner.Lock()); break;
        case Step::kExitPopup:
            m_step = Step::kRemovePopup;
            ExitPopup();
            break;
        case Step::kRemovePopup: RemovePopup(); break;
    }
}

// Works from the bottom up to the entry of the current screen. With a popup over screens 7 and 3
// and a history ending in 7, screen 3 goes and the popup stays. One entry is always left.
void CMenuSubsys::DropStaleEntries() {
    while (!m_history.empty() && m_stack.size() > 1 && m_stack.back().id != m_history.back()) {
        ExitIfActive(m_stack.back().menu);
        Remove(m_stack.end() - 1);
    }
}

void CMenuSubsys::EnterScreen(int32_t target) {
    const bool goesBack = target == kMenuBack && m_history.size() > 1;
    // Going back with a history of 1, 4, 9 picks 4, and the pop below leaves 1, 4.
    const int32_t id = goesBack ? m_history[m_history.size() - 2] : target;
    const OrmoPtr<CMenuBase> screen = GetMenu(id);
    if (!screen) {
        // The old top menu has already exited, so it is entered again when no new screen came,
        // except when quitting.
        if (id != kMenuQuit && !m_stack.empty()) GetTopMenu()->Enter(true);
        return;
    }

    // A screen that the history holds is one that the player comes back to, also when a button names it.
    const bool comesBack = goesBack || std::ranges::count(m_history, id) > 0;
    if (!m_history.empty()) m_previousScreenId = m_history.back();
    goesBack ? m_history.pop_back() : AddToHistory(id);
    // Must come before the new screen is pushed and the old one removed. It also precedes the
    // lookup, so a screen that is entered again from itself gets its latest focus.
    RememberFocusOfScreenLeft();
    const auto left = comesBack ? m_focusWhenLeft.find(id) : m_focusWhenLeft.end();
    screen->KeepFocus(left != m_focusWhenLeft.end() ? left->second : std::string());
    m_stack.push_front({screen, id, false});
    screen->SetMenuSubsys(this);
    screen->Enter(true);
    // The screen that was left, and a popup that was still over it.
    while (m_stack.size() > 1) {
        // A cached screen that is entered again can be on the stack twice as the same object; its
        // old entry goes without an Exit, which would close the screen just entered.
        if (m_stack.back().menu != screen) ExitIfActive(m_stack.back().menu);
        Remove(m_stack.end() - 1);
    }
}

void CMenuSubsys::AddToHistory(int32_t id) {
    // Screens link back to their parents by name, and every level comes back to the tour's home the same way, so a
    // history that only grew would grow with each round of the menus and each level of a session.
    if (const auto earlier = std::ranges::find(m_history, id); earlier != m_history.end()) {
        // Cuts back to the earlier visit: 1, 4, 9 becomes 1, 4 when 4 is entered, and 1, 4, 9, 6
        // when 6 is.
        m_history.erase(earlier + 1, m_history.end());
    } else {
        m_history.push_back(id);
    }
}

void CMenuSubsys::RememberFocusOfScreenLeft() {
    // The screen is the bottom entry; if a popup or an overlay is there, nothing is remembered.
    if (m_stack.empty() || m_stack.back().isPopup) return;
    m_focusWhenLeft[m_stack.back().id] = m_stack.back().menu->GetFocusName();
}

void CMenuSubsys::EnterOverlay(int32_t id, CMenuBase* owner) {
    const OrmoPtr<CMenuBase> overlay = CreatePopup(id, owner);
    if (!overlay) return;
    const auto anchor = FindInStack(m_anchorId);
    // The front is the top, so inserting after the anchor puts the overlay directly beneath it.
    // Without the anchor on the stack, it goes on top.
    m_stack.insert(anchor == m_stack.end() ? m_stack.begin() : anchor + 1, {overlay, id, true});
    overlay->SetMenuSubsys(this);
    overlay->Enter(true);
}

void CMenuSubsys::EnterPopup(int32_t id, CMenuBase* owner) {
    const OrmoPtr<CMenuBase> popup = id == kNoMenu ? std::exchange(m_pendingDialog, nullptr) : CreatePopup(id, owner);
    if (!popup) return;
    // Suspended before the popup is pushed, so the popup itself isn't. If no popup was created,
    // the return above leaves the others running.
    SuspendAll();
    m_stack.push_front({popup, id, true});
    popup->SetMenuSubsys(this);
    popup->Enter(false);
}

void CMenuSubsys::ExitPopup() {
    if (IsPopupOnTop()) ExitTopMenu();
    // Cleared even when no popup is on top, so that screen changes can't stay blocked.
    m_modalDialogUp = false;
}

void CMenuSubsys::RemovePopup() {
    if (!IsPopupOnTop()) return;
    Remove(m_stack.begin());
    // Resumed after the removal, so the leaving popup isn't called. This pairs with the SuspendAll
    // in EnterPopup.
    ResumeAll();
}

// The stack

OrmoPtr<CMenuBase> CMenuSubsys::GetTopMenu() const {
    return m_stack.empty() ? nullptr : m_stack.front().menu;
}

int32_t CMenuSubsys::GetTopMenuId() const {
    return m_stack.empty() ? kNoMenu : m_stack.front().id;
}

OrmoPtr<CMenuBase> CMenuSubsys::GetInputMenu() const {
    const OrmoPtr<CMenuBase> top = GetTopMenu();
    // While the saver is awaited, menus with an id get no input, but a dialog from ShowModalDialog
    // has kNoMenu and still does.
    const bool mustWait = m_waitingForSaver && GetTopMenuId() != kNoMenu;
    return top && top->IsActive() && !mustWait ? top : nullptr;
}

bool CMenuSubsys::IsOpeningTypedPopup() const {
    // Before the step runs, the popup is known only by its queued id.
    if (m_step == Step::kOpenPopup) return TakesTyping(m_target);
    if (!IsPopupOnTop() || !TakesTyping(m_stack.front().id)) return false;
    // Entering: made and faded in, but not yet idle. A popup that is leaving is no longer active.
    const CMenuBase& popup = *m_stack.front().menu;
    return popup.IsActive() && !popup.IsIdle();
}

bool CMenuSubsys::IsTypedPopupReady() const {
    return m_step != Step::kOpenPopup && IsPopupOnTop() && TakesTyping(m_stack.front().id) && IsTopIdle() &&
           GetInputMenu();
}

bool CMenuSubsys::IsTopIdle() const {
    // An empty stack counts as idle, or the first screen would never be entered.
    return m_stack.empty() || m_stack.front().menu->IsIdle();
}

void CMenuSubsys::ExitTopMenu() {
    ExitIfActive(GetTopMenu());
}

CMenuSubsys::Stack::iterator CMenuSubsys::FindInStack(int32_t id) {
    return std::ranges::find(m_stack, id, &StackEntry::id);
}

void CMenuSubsys::Remove(Stack::iterator entry) {
    // A dying popup calls its owner, which must find the stack in order.
    const OrmoPtr<CMenuBase> menu = std::move(entry->menu);
    m_stack.erase(entry);
}

void CMenuSubsys::RemoveFromStack(int32_t id) {
    if (const auto entry = FindInStack(id); entry != m_stack.end()) ExitIfActive(entry->menu);
    // Looked up again, since Exit may have changed the stack and made the first iterator invalid.
    if (const auto entry = FindInStack(id); entry != m_stack.end()) Remove(entry);
}

// Walks the lists directly, so `operation` must not add or remove stacked or registered menus.
void CMenuSubsys::CallOnAll(void (CMenuBase::*operation)()) {
    for (const StackEntry& entry : m_stack) (*entry.menu.*operation)();
    for (const OrmoPtr<CMenuBase>& menu : m_registered) (*menu.*operation)();
}

// Registered and cached menus

template <class Predicate>
bool CMenuSubsys::Discard(std::vector<OrmoPtr<CMenuBase>>& menus, Predicate isUnwanted) {
    std::vector<OrmoPtr<CMenuBase>> unwanted;
    std::ranges::copy_if(menus, std::back_inserter(unwanted), isUnwanted);
    // The menus leave the list before any of them exits, so code reached from Exit finds the list
    // already in order, and the predicate is judged before an Exit can change what it depends on.
    // `unwanted` keeps them alive until their scenes are unloaded.
    std::erase_if(menus, isUnwanted);
    for (const OrmoPtr<CMenuBase>& menu : unwanted) {
        ExitIfActive(menu);
        m_graphics.UnloadScene(menu->GetSceneHandle());
    }
    return !unwanted.empty();
}

// A menu created here isn't cached by this call; AddToCache does that.
OrmoPtr<CMenuBase> CMenuSubsys::GetMenu(int32_t id) {
    const auto cached = std::ranges::find_if(m_cache, HasId(id));
    return cached == m_cache.end() ? CreateMenu(id) : *cached;
}

bool CMenuSubsys::RegisterMenu(int32_t id) {
    const OrmoPtr<CMenuBase> menu = std::ranges::any_of(m_registered, HasId(id)) ? nullptr : GetMenu(id);
    if (!menu) return false;
    // Added to the list and given its id before Enter, so that anything Enter calls can already
    // find it there. A second registration of the same id returns false.
    m_registered.push_back(menu);
    menu->SetMenuSubsys(this);
    menu->SetMenuId(id);
    menu->Enter(false);
    return true;
}

bool CMenuSubsys::UnregisterMenu(int32_t id) {
    return Discard(m_registered, HasId(id));
}

void CMenuSubsys::UnregisterAll() {
    Discard(m_registered, [](const auto&) { return true; });
}

void CMenuSubsys::AddToCache(CMenuBase& menu) {
    if (std::ranges::none_of(m_cache, HasId(menu.GetMenuId()))) m_cache.emplace_back(&menu);
}

void CMenuSubsys::RemoveFromCache(int32_t id) {
    Discard(m_cache, HasId(id));
}

void CMenuSubsys::SweepCache() {
    Discard(m_cache, [this](const OrmoPtr<CMenuBase>& menu) {
        // Keeps the top menu and, with caching on, the previous screen. With 9 on top and 4 before
        // it, a cache of 1, 4, 9 loses 1, and loses 4 as well when caching is off.
        return menu->GetMenuId() != GetTopMenuId() && !(m_cacheMenus && menu->GetMenuId() == m_previousScreenId);
    });
}

void CMenuSubsys::ClearCache() {
    Discard(m_cache, [](const auto&) { return true; });
    // Screens that are opened after this start without a remembered focus.
    m_focusWhenLeft.clear();
    m_graphics.ClearHidden();
}

void CMenuSubsys::RemoveIgnoredElement(const IGameObject* element) {
    const auto found = std::ranges::find(m_ignoredElements, element, &OrmoPtr<IGameObject>::Get);
    // Removes one occurrence, so an element that is listed twice stays ignored until it is removed
    // twice.
    if (found != m_ignoredElements.end()) m_ignoredElements.erase(found);
}

bool CMenuSubsys::IsElementIgnored(const IGameObject* element) const {
    return std::ranges::count(m_ignoredElements, element, &OrmoPtr<IGameObject>::Get) > 0;
}

}  // namespace sbmenu
