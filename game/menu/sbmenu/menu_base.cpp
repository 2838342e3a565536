/*
 * Carries one scene through its visits. Enter loads it if needed, shows it and attaches the event
 * handler; the transition calls then bring the state back to kIdle, and the handler is detached
 * only once leaving has ended. Clicks, controller presses and wheel notches all end in
 * OnButtonPressed, while a change of menu waits in m_target for the next Update. Rollovers and the
 * wheel are ignored outside kIdle, so a transition that is never ended leaves them without effect.
 */
#include "game/menu/sbmenu/menu_base.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/core/event/event_manager.h"
#include "engine/gui/imenu_component.h"
#include "engine/render/core/bounds.h"
#include "game/menu/sbmenu/menu_event_handler.h"
#include "game/menu/sbmenu/menu_subsys.h"

namespace sbmenu {
namespace {

// The distances are relative, so each shift by 1 needs exactly one by -1. m_pressedElement keeps
// that balance by remembering whose caption is shifted.
void ShiftCaption(IGameObject& element, float distance) {
    SendObjectEvent(element, OBJECT_CAPTION_DELTA_X, 0, distance);
    SendObjectEvent(element, OBJECT_CAPTION_DELTA_Y, 0, distance);
}

}  // namespace

CMenuBase::CMenuBase(std::string name, std::string scenePath, int32_t drawPosition, bool is3D)
    : m_drawPosition(drawPosition), m_is3D(is3D), m_name(std::move(name)), m_scenePath(std::move(scenePath)) {}

CMenuBase::~CMenuBase() {
    // A menu that never loaded a scene can go without a subsystem. One that did needs its
    // subsystem to be still alive here, since the graphics are reached through it.
    if (m_sceneHandle != kNoScene) GetGraphics().UnloadScene(m_sceneHandle);
}

CMenuGraphics& CMenuBase::GetGraphics() const {
    return m_subsys->GetGraphics();
}

void CMenuBase::LoadScene(bool asScreen) {
    m_sceneHandle = GetGraphics().LoadScene(m_scenePath, m_drawPosition, m_is3D, asScreen);
}

void CMenuBase::ListLayoutElements(std::vector<std::string_view>& names) const {
    names.push_back(m_name);
    for (const WheelList& list : m_wheelLists) {
        for (const std::string_view name : {list.upArrow, list.downArrow, list.firstRow, list.lastRow}) {
            if (!name.empty()) names.push_back(name);
        }
    }
}

void CMenuBase::Enter(bool asScreen) {
    // A cached screen comes back with its handle still set, so its scene isn't loaded twice.
    if (m_sceneHandle == kNoScene) LoadScene(asScreen);
    if (asScreen) {
        if (m_subsys->CachesMenus()) m_subsys->AddToCache(*this);
        m_subsys->SweepCache();
        GetGraphics().RetireCurrent(m_sceneHandle);
    }
    GetGraphics().ShowScene(m_sceneHandle);
    // Also for a scene kept from an earlier visit: the moves that it heard while hidden were made on another screen.
    if (const OrmoPtr<IGameObject> root = FindRoot()) m_subsys->GetEventHandler().ShowPointerTo(*root);
    m_pointerMovesAtEntry = m_subsys->GetEventHandler().CountPointerMoves();
    AttachEventHandler();
    // Drops a target left from an earlier visit, which would otherwise send the player away at the
    // next Update.
    m_target = kNoMenu;
    m_active = true;
    m_transitionState = kEntering;
}

void CMenuBase::Exit() {
    // A screen kept for another visit would otherwise come back with its caption still shifted.
    ReleaseCaption();
    m_active = false;
    m_transitionState = kLeaving;
}

void CMenuBase::Suspend() {
    GetGraphics().SuspendScene(m_sceneHandle);
}

void CMenuBase::Resume() {
    GetGraphics().ResumeScene(m_sceneHandle);
    m_pointerMovesAtEntry = m_subsys->GetEventHandler().CountPointerMoves();
}

void CMenuBase::Update(float) {
    // Back is asked for once, whatever comes of it. Another target is cleared only when GoToMenu
    // accepts it, so a refused one is tried again at each Update.
    if (m_target == kMenuBack) {
        m_subsys->Back();
        m_target = kNoMenu;
    } else if (m_target != kNoMenu && m_subsys->GoToMenu(m_target)) {
        m_target = kNoMenu;
    }
    // The request is cleared before OnReady runs, so an Update nested inside OnReady, as when it
    // saves, doesn't start it a second time.
    if (!TakeReadyRequest()) return;
    const OrmoPtr<CEventManager> events = GetSystemPtr<CEventManager>();
    // The screen's making stays out of the frame time; a clock already paused stays so.
    (void)events->Pause();
    OnReady();
    (void)events->Resume();
}

void CMenuBase::OnTransitionStart() {
    if (m_transitionState == kEntering) m_readyRequested = true;
}

void CMenuBase::OnTransitionEnd() {
    if (m_transitionState == kLeaving) DetachEventHandler();
    // While the menu slid in it could not take what the pointer came onto.
    if (m_transitionState == kEntering) LookUnderPointer(true);
    m_transitionState = kIdle;
}

void CMenuBase::SkipTransition() {
    // The qualified call passes over a subclass's OnTransitionStart, while the end does go through
    // its override. Here OnReady is only requested; Update runs it.
    CMenuBase::OnTransitionStart();
    OnTransitionEnd();
}

void CMenuBase::AttachEventHandler() {
    if (const auto root = FindRoot()) root->AddListener(&m_subsys->GetEventHandler());
}

void CMenuBase::DetachEventHandler() {
    if (const auto root = FindRoot()) root->RemoveListener(&m_subsys->GetEventHandler());
}

void CMenuBase::LookUnderPointer(bool again) const {
    const CMenuEventHandler& handler = m_subsys->GetEventHandler();
    // With a count of 40 at entry, nothing is looked up while it is still 40; the first move makes
    // it 41 and lets the lookup through.
    if (!handler.IsPointerInUse() || handler.CountPointerMoves() == m_pointerMovesAtEntry) return;
    if (const OrmoPtr<IMenuComponent> menu = FindComponent<IMenuComponent>(m_name)) menu->LookUnderPointer(again);
}

void CMenuBase::OnMouseMove(const Event& event) {
    (event.eventType == IEVENT_AXIS_POS_X ? m_pointer.x : m_pointer.y) = event.value;
    OnHoverText({}, kHoverMoved);
}

void CMenuBase::OnMouseWheel(const Event& event) {
    // The fraction is cut off: 0.5 gives 0 and scrolls nothing, while -2 gives two steps down the
    // list.
    const auto notches = static_cast<int32_t>(event.value);
    const std::optional<ScreenPoint> pointer = m_subsys->GetEventHandler().GetPointer();
    if (notches == 0 || !IsIdle() || !pointer || !GetCamera()) return;
    const WheelList* list = FindWheelList(PickMenuPlane(*pointer));
    if (!list) return;
    // A notch away from the player scrolls up.
    for (int32_t step = 0; step < std::abs(notches); ++step) ScrollByWheel(*list, notches > 0 ? -1 : 1);
}

void CMenuBase::ScrollByWheel(const WheelList& list, int32_t direction) {
    const std::string_view arrow = direction < 0 ? list.upArrow : list.downArrow;
    // A click would not reach an arrow that is greyed or hidden, at the end of a list.
    const OrmoPtr<IGameObject> element = arrow.empty() ? nullptr : FindElement(arrow);
    // Calls OnButtonPressed rather than Click, so OnClick isn't run for the wheel. The arrow is
    // checked anew for each notch, so one that is greyed at the end of the list stops the
    // remaining notches.
    if (element && element->IsActive() && element->IsVisible()) OnButtonPressed(arrow);
}

const WheelList* CMenuBase::FindWheelList(const CVector3& point) const {
    for (const WheelList& list : m_wheelLists) {
        // The rectangle starts inside out and grows around each box found. Boxes spanning x 10 to
        // 20 and 0 to 100 give 0 to 100. If no element has a box it stays inside out and holds no
        // point. Where lists overlap, the one added first wins.
        float left = std::numeric_limits<float>::max();
        float top = left;
        float right = -left;
        float bottom = -left;
        for (const std::string_view name : {list.upArrow, list.downArrow, list.firstRow, list.lastRow}) {
            const OrmoPtr<IGameObject> element = name.empty() ? nullptr : FindElement(name);
            const OrmoPtr<IBox> box = element ? element->GetBoundingBox(0) : nullptr;
            if (!box) continue;
            left = std::min(left, box->GetMin().x);
            top = std::min(top, box->GetMin().z);
            right = std::max(right, box->GetMax().x);
            bottom = std::max(bottom, box->GetMax().z);
        }
        if (point.x >= left && point.x <= right && point.z >= top && point.z <= bottom) return &list;
    }
    return nullptr;
}

void CMenuBase::OnElementRollover(const Rollover& rollover) {
    if (!IsIdle()) return;
    // Set before the hooks run, so an override of them can still give the element another look.
    SetLookIfActive(rollover.element, rollover.entered ? kGuiHighlighted : kGuiNormal);
    if (rollover.entered) {
        OnHoverText(rollover.element.GetName(), kHoverEntered);
        OnRolloverOn(rollover);
    } else {
        OnRolloverOff(rollover);
    }
    ReleaseCaption();
}

void CMenuBase::OnElementSelect(IGameObject& element) {
    // Only one element is remembered as pressed, so an earlier one gets its caption back before
    // this one takes its place.
    ReleaseCaption();
    SendObjectEvent(element, OBJECT_SET_GRAPHIC_STATE, kGuiPressed);
    ShiftCaption(element, 1);
    m_pressedElement = &element;
    OnHoverText(element.GetName(), kHoverPressed);
}

void CMenuBase::ReleaseCaption() {
    // The exchange empties the member first, so a further call finds nothing to shift back.
    if (const auto element = std::exchange(m_pressedElement, nullptr)) ShiftCaption(*element, -1);
}

void CMenuBase::Click(IGameObject& element) {
    OnClick();
    OnButtonPressed(element.GetName());
}

void CMenuBase::Press(IGameObject& element) {
    if (!element.IsActive()) return;
    OnElementSelect(element);
    // m_pressedElement is empty when an override of OnElementSelect didn't pass the press on to
    // this class; the element then keeps the look which that override gave it.
    if (m_pressedElement) SetLookIfActive(element, kGuiHighlighted);
    ReleaseCaption();
    // Comes last, so the look and caption are settled before OnButtonPressed acts on the press.
    Click(element);
}

}  // namespace sbmenu
