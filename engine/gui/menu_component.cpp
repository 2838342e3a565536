/*
 * Finds the element under the pointer and turns mouse events into menu events. Axis events only
 * store the position and set m_bPointerMoved; the search is done by FollowPointer, which Update, a
 * press and a release call, so several moves between two looks cost one search. FollowPointer
 * keeps m_hovered, from which OnPress and OnRelease take their element. Object events switch the
 * menu on and off, collect the elements and answer questions about scene paths.
 */
#include "engine/gui/menu_component.h"

#include "engine/core/property/property_value.h"
#include "engine/gui/menu_events.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/file/iobject_scene_file.h"

namespace ormo {
namespace {

constexpr int32_t kSharingPriority = 3;
constexpr int32_t kCapturingPriority = 4;

// Null is allowed, since callers pass what they get from links whose object may be gone.
bool TakesPointer(const IGameObject* element) {
    return element && element->IsActive() && element->IsVisible();
}

// Edges count as inside and y is ignored: a box from x 10 to 50 and z 20 to 40 holds the point x
// 50, z 20.
bool HoldsOnPlane(const IBox& box, const CVector3& point) {
    return point.x >= box.GetMin().x && point.x <= box.GetMax().x && point.z >= box.GetMin().z &&
           point.z <= box.GetMax().z;
}

}  // namespace

void CMenuComponent::DeclareProperties(CPropertyDeclarer<CMenuComponent>& table) {
    using C = CMenuComponent;
    const auto addPath = [&](std::string_view name, MenuScenePath which) {
        table.Add<std::string>(
            name, [which](const C& c) { return c.GetScenePath(which); },
            [which](C& c, const std::string& path) { c.SetScenePath(which, path); });
    };
    table.Add<uint32_t>("eventMode", &C::GetEventMode, &C::SetEventMode).Limit(0, kMenuCapturesMouse);
    addPath("nextScenePath", kNextScene);
    addPath("prevScenePath", kPrevScene);
    addPath("otherScene1Path", kOtherScene1);
    addPath("otherScene2Path", kOtherScene2);
}

bool CMenuComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached)) return false;
    // Out of play the component still initialises and keeps its properties, but listens to
    // nothing.
    if (!IsInPlay(detached)) return true;
    ListenToOwner();
    ListenToMouse();
    return true;
}

void CMenuComponent::OnRemove() {
    m_mouse.Cancel();
    CGameComponent::OnRemove();
}

void CMenuComponent::ListenToMouse() {
    const int32_t priority = m_uEventMode == kMenuCapturesMouse ? kCapturingPriority : kSharingPriority;
    m_mouse.Subscribe({CLASS_MOUSE}, this, &CMenuComponent::OnEvent, priority);
}

void CMenuComponent::SetEventMode(uint32_t mode) {
    m_uEventMode = mode;
    // A receiver means that ListenToMouse has already run; it runs again because the priority
    // depends on the mode. Otherwise the mode is just stored for Init to use.
    if (m_mouse.GetReceiver()) ListenToMouse();
}

void CMenuComponent::SetScenePath(MenuScenePath which, std::string_view path) {
    if (which < kMenuScenePathCount) m_scenePaths[which] = path;
}

std::string_view CMenuComponent::GetScenePath(MenuScenePath which) const {
    return which < kMenuScenePathCount ? m_scenePaths[which] : std::string_view();
}

int32_t CMenuComponent::OnEvent(const Event& event) {
    if (event.eventClass == CLASS_MOUSE) return OnMouseEvent(event);
    if (event.eventClass == CLASS_OBJECT) OnObjectEvent(event);
    return kEventPassed;
}

int32_t CMenuComponent::OnMouseEvent(const Event& event) {
    switch (event.eventType) {
        case IEVENT_AXIS_POS_X:
            // The two axes arrive as separate events. With a cursor offset of 10, a value of 330
            // becomes 320. A real move also ends the silence of a placed pointer.
            m_pointer.x = event.value - m_vCursorOffset.x;
            m_bPointerMoved = true;
            m_bPointerPlaced = false;
            break;
        case IEVENT_AXIS_POS_Y:
            m_pointer.y = event.value - m_vCursorOffset.y;
            m_bPointerMoved = true;
            m_bPointerPlaced = false;
            break;
        case IEVENT_BUTTON_DOWN: OnPress(); break;
        case IEVENT_BUTTON_UP: OnRelease(); break;
        default: return kEventPassed;
    }
    // m_bActive is read after the press or release was handled, so if a listener has switched the
    // menu off meanwhile, the event is passed on.
    return m_bActive && m_uEventMode == kMenuCapturesMouse ? kEventConsumed : kEventPassed;
}

void CMenuComponent::OnObjectEvent(const Event& event) {
    switch (event.eventType) {
        case OBJECT_ACTIVATE: m_bActive = true; break;
        case OBJECT_DEACTIVATE: m_bActive = false; break;
        case OBJECT_INIT: CollectElements(); break;
        case OBJECT_SCENE_TRANSITION:
            // This event is a question: its sender reads the answer from the record that it sent.
            const_cast<Event&>(event).object1 = MakeValue(GetScenePath(static_cast<MenuScenePath>(event.elementID)));
            break;
    }
}

void CMenuComponent::CollectElements() {
    const OrmoPtr<IGameObject> owner = GetOwner();
    if (!owner) return;
    // Emptied first, so a second OBJECT_INIT doesn't list a child twice. Children added later are
    // unknown to the menu until the next one.
    m_elements.clear();
    for (const auto& child : *owner->GetChildren()) {
        if (child->GetComponent(kComponentGuiElement)) m_elements.emplace_back(child);
    }
}

void CMenuComponent::PlacePointer(float x, float y) {
    m_pointer = {x - m_vCursorOffset.x, y - m_vCursorOffset.y};
    m_bPointerMoved = true;
    m_bPointerPlaced = true;
}

void CMenuComponent::LookUnderPointer(bool again) {
    m_bPointerMoved = true;
    m_bPointerPlaced = false;
    // Or-ed in, so a later call without `again` doesn't cancel an earlier request that is still
    // waiting.
    m_bAnnounceAgain |= again;
}

void CMenuComponent::OnPress() {
    // A press acts where it lands, also when the move that brought it there came in the same frame.
    FollowPointer();
    const OrmoPtr<IGameObject> element = m_hovered.Lock();
    if (!m_bActive || !TakesPointer(element)) return;
    SendMenuEvent(MENU_ELEMENT_BUTTON_DOWN, *element);
    m_pressed = element;
}

void CMenuComponent::OnRelease() {
    FollowPointer();
    // The press is forgotten whatever follows, so it can't turn a later release into a click.
    const OrmoPtr<IGameObject> pressed = std::exchange(m_pressed, nullptr).Lock();
    const OrmoPtr<IGameObject> element = m_hovered.Lock();
    if (!m_bActive || !TakesPointer(element)) return;
    // Pressing and releasing on A sends A a click; pressing on A and releasing on B sends B an
    // exit.
    SendMenuEvent(element == pressed ? MENU_ELEMENT_CLICK : MENU_ELEMENT_EXIT, *element);
    // With the hovered element forgotten, the next look sees a change and announces what lies
    // under the pointer with a new MENU_ELEMENT_ENTER.
    m_hovered.Reset();
    m_bPointerMoved = true;
}

void CMenuComponent::Update(float) {
    FollowPointer();
}

void CMenuComponent::FollowPointer() {
    const OrmoPtr<ICamera> camera = m_camera.Lock();
    // Returning before the flag is cleared keeps the look pending while the menu is inactive or
    // has no camera.
    if (!m_bActive || !m_bPointerMoved || !camera) return;
    m_bPointerMoved = false;

    const OrmoPtr<IGameObject> found = FindElementAt(camera->PickAtHeight(m_pointer, 0));
    // The hovered element and both requests are exchanged before a listener runs, so a request
    // that a listener makes counts for the next look.
    const OrmoPtr<IGameObject> previous = std::exchange(m_hovered, found).Lock();
    const bool placed = std::exchange(m_bPointerPlaced, false);
    const bool again = std::exchange(m_bAnnounceAgain, false);
    const OrmoPtr<CMenuComponent> keepAlive = this;  // A listener may take the menu down.
    if (found == previous) {
        // The first move over an element that the pointer was placed on announces it.
        if (placed || (m_bHoverAnnounced && !again) || !found) return;
        m_bHoverAnnounced = true;
        return SendMenuEvent(MENU_ELEMENT_ENTER, *found);
    }
    // An exit goes only to an element whose enter was told. A pointer placed on A makes A hovered
    // silently; a move within A then sends A's enter, while a move straight to B sends B's enter
    // and no exit for A.
    if (previous && m_bHoverAnnounced) SendMenuEvent(MENU_ELEMENT_EXIT, *previous);
    m_bHoverAnnounced = !placed;
    if (found && !placed) SendMenuEvent(MENU_ELEMENT_ENTER, *found);
}

OrmoPtr<IGameObject> CMenuComponent::FindElementAt(const CVector3& point) const {
    OrmoPtr<IGameObject> found;
    float foundHeight = 0;
    for (const auto& link : m_elements) {
        const OrmoPtr<IGameObject> element = link.Lock();
        const OrmoPtr<IBox> box = TakesPointer(element) ? element->GetBoundingBox(0) : nullptr;
        if (!box || !HoldsOnPlane(*box, point)) continue;
        const float height = element->GetFrame()->GetWorldMatrix().GetPos().y;
        // Only a lower element is skipped, so heights 2, 5, 5 yield the third. `found` is tested
        // too, because the initial 0 would otherwise shut out an element below the plane.
        if (found && height < foundHeight) continue;
        found = element;
        foundHeight = height;
    }
    return found;
}

void CMenuComponent::SendMenuEvent(MenuEventType type, IGameObject& element) {
    const OrmoPtr<IGameObject> owner = GetOwner();
    if (!owner) return;
    const OrmoPtr<IObjectSceneFile> keepAlive = owner->GetSceneFile();  // A click may unload the scene.
    // The menu's identity travels as the device ID, so a listener can tell which menu sent the
    // event.
    const Event event{.eventClass = CLASS_MENU, .eventType = type, .deviceID = GetIdentity(), .object1 = &element};
    SendToOwnListeners(*owner, event);
    element.SendToListeners(event);
}

}  // namespace ormo
