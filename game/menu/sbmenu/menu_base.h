/// A screen, popup or persistent layer: one scene, the input that reaches it, and a wish to go elsewhere.
///
/// Menus never replace each other. A menu stores a target, and its next Update hands that to the subsystem. A screen
/// may be cached and entered again, so Enter is where a visit's state is reset. Saving runs frames, so any call that
/// saves may find Update called before it returns; input is held back meanwhile.
///
/// Elements are the scene's game objects, by name. Every operation on one that is missing does nothing, or answers an
/// empty value. Showing, enabling and choosing a frame also reach the element's children; the group operations don't.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/event.h"
#include "engine/core/math/vector.h"
#include "engine/gui/igui_element_component.h"
#include "engine/render/core/icamera.h"
#include "engine/scene/object/igame_object.h"
#include "game/menu/sbmenu/fwd.h"

namespace sbmenu {

enum TransitionState : int32_t { kIdle, kEntering, kLeaving };

enum HoverKind : int32_t { kHoverPressed, kHoverMoved, kHoverEntered };

/// The pointer or the controller's focus has reached or left an element.
struct Rollover {
    IGameObject& element;
    bool entered;
    bool byPointer = false;
};

/// A list that the mouse wheel scrolls while the pointer lies on it: each notch away from the player does what a press
/// of `upArrow` does, each towards the player what a press of `downArrow` does. The list lies within the boxes of its
/// two arrows and of its first and last rows, all elements of the menu's scene. An empty name stands for no element, as
/// for a list without arrows, which its menu scrolls itself (ScrollByWheel).
struct WheelList {
    std::string_view upArrow;
    std::string_view downArrow;
    std::string_view firstRow;
    std::string_view lastRow;
};

/// On the menu plane, where z runs down the screen.
struct ElementRect {
    int32_t x = 0;
    int32_t z = 0;
    int32_t width = 0;
    int32_t depth = 0;
};

class CMenuBase : public virtual IObject {
public:
    /// Unloads its scene.
    ~CMenuBase() override;

    void SetMenuId(int32_t id) { m_menuId = id; }
    int32_t GetMenuId() const { return m_menuId; }
    void SetMenuSubsys(CMenuSubsys* subsys) { m_subsys = subsys; }
    CMenuSubsys* GetMenuSubsys() const { return m_subsys; }
    SceneHandle GetSceneHandle() const { return m_sceneHandle; }
    /// Between Enter and Exit.
    [[nodiscard]] bool IsActive() const { return m_active; }
    [[nodiscard]] bool IsIdle() const { return m_transitionState == kIdle; }

    /// A screen takes the place of the previous one; anything else is only added to the picture. The subclass must then
    /// play a transition or call SkipTransition, and likewise after Exit.
    virtual void Enter(bool asScreen);
    virtual void Exit();
    /// A popup has opened over it, and has closed again.
    virtual void Suspend();
    virtual void Resume();
    /// Hands over the target, then runs OnReady when that is due.
    virtual void Update(float seconds);
    virtual void LoadScene(bool asScreen);
    /// The elements of its scene that its code names, which its layout must hold: the root, the wheel lists' and
    /// what each kind of menu adds (rows, arrows, spinners, links, buttons).
    virtual void ListLayoutElements(std::vector<std::string_view>& names) const;
    /// Whole: it begins with the art folder.
    const std::string& GetScenePath() const { return m_scenePath; }
    /// That of its scene's root element.
    const std::string& GetName() const { return m_name; }
    /// Once for each Enter, outside the frame time: as the transition starts, or at once without one.
    virtual void OnReady() {}
    virtual void ApplyChanges() {}
    /// The element that has the controller's focus; empty for a menu without one.
    virtual std::string GetFocusName() const { return {}; }
    /// Puts the focus on the element, drawn lit. Nothing for an element that can't take it, or a menu without a focus.
    virtual void FocusOn(std::string_view /*name*/) {}
    /// Before each Enter as a screen: the element to open focused on, which had the focus when the player left the
    /// screen; empty for the first that can take it, as for a screen that the player goes on to.
    virtual void KeepFocus(std::string /*name*/) {}
    [[nodiscard]] virtual bool UseTransitions() const = 0;
    virtual void OnTransitionStart();
    virtual void OnTransitionEnd();
    /// Starts and ends it at once.
    void SkipTransition();

    /// True for a key that it has dealt with, which then gives no menu action.
    virtual bool OnKeyDown(const Event& /*event*/) { return false; }
    virtual void OnKeyUp(const Event& /*event*/) {}
    virtual void OnMouseButtonDown(const Event& /*event*/) {}
    virtual void OnMouseButtonUp(const Event& /*event*/) {}
    virtual void OnMouseMove(const Event& event);
    /// Scrolls the list under the pointer, if it has one (AddWheelList), by ScrollByWheel for each notch. Nothing while
    /// the menu is in a transition.
    void OnMouseWheel(const Event& event);
    virtual void OnControllerButtonDown(const Event& /*event*/) {}
    virtual void OnControllerButtonUp(const Event& /*event*/) {}
    virtual void OnControllerAxisX(const Event& /*event*/) {}
    virtual void OnControllerAxisY(const Event& /*event*/) {}
    /// `controller` is an sbinput::ControllerType.
    virtual void OnMenuAction(MenuAction /*action*/, uint32_t /*controller*/) {}

    /// Highlights the element or takes that back, unless the menu is in a transition.
    virtual void OnElementRollover(const Rollover& rollover);
    virtual void OnRolloverOn(const Rollover& /*rollover*/) {}
    virtual void OnRolloverOff(const Rollover& /*rollover*/) {}
    /// The press has begun: shows the element pressed.
    virtual void OnElementSelect(IGameObject& element);
    /// The press is complete: OnClick, then OnButtonPressed.
    void Click(IGameObject& element);
    virtual void OnClick() {}
    /// The element may belong to another visible menu, such as the toolbar.
    virtual void OnButtonPressed(std::string_view /*name*/) {}
    virtual void OnHoverText(std::string_view /*text*/, HoverKind /*kind*/) {}

    virtual void AddSpinner(CBaseSpinner& /*spinner*/) {}
    virtual void OnSpinnerChanged(CBaseSpinner& /*spinner*/, uint32_t /*index*/) {}
    /// From the popups that it owns. Tell them apart by GetMenuId or QueryInterface.
    virtual void OnPopupShown(CMenuBase& /*popup*/) {}
    virtual void OnPopupClosed(CMenuBase& /*popup*/) {}
    virtual void OnPopupDestroyed(int32_t /*popupId*/) {}

    /// For a player who uses the mouse, what the scene now shows under the still pointer is lit, once the menu is idle,
    /// as if the pointer had just moved there: a list that scrolled, a tab that turned. Nothing while the keys or a pad
    /// were used last, nor before the pointer has moved over this menu: a screen or popup that has just come, or come
    /// back from under a popup, shows its own focus, not what lies where the last one's button was.
    void FollowLayout() { LookUnderPointer(false); }

    /// While attached, the GUI events of its scene reach the subsystem's event handler.
    void AttachEventHandler();
    void DetachEventHandler();

    /// Null while no scene is loaded.
    OrmoPtr<IObjectSceneFile> GetScene() const;
    /// Null while the scene isn't shown.
    OrmoPtr<ICamera> GetCamera() const;
    OrmoPtr<IGameObject> FindElement(std::string_view name) const;
    /// The element that is named like the menu.
    OrmoPtr<IGameObject> FindRoot() const { return FindElement(m_name); }
    template <class Component>
    OrmoPtr<Component> FindComponent(std::string_view name) const {
        const OrmoPtr<IGameObject> element = FindElement(name);
        return element ? element->GetComponent<Component>() : nullptr;
    }

    void SetElementCaption(std::string_view name, std::string_view text);
    std::string GetElementCaption(std::string_view name) const;
    void SetElementFont(std::string_view name, std::string_view font);
    void SetElementOpacity(std::string_view name, float opacity);
    /// `path` is whole: it begins with the art folder.
    void SetElementGraphic(std::string_view name, std::string_view path);
    void ShowElement(std::string_view name, bool show);
    /// A GuiState for a button. Nothing when its picture has no such frame.
    void SetElementFrame(std::string_view name, uint32_t frame);
    /// With `setFrame` it also looks normal or disabled.
    void SetElementEnabled(std::string_view name, bool enabled, bool setFrame = true);
    [[nodiscard]] bool IsElementActive(std::string_view name) const;
    CVector3 GetElementPosition(std::string_view name) const;
    void SetElementPositionXZ(std::string_view name, const CVector3& position);
    /// Of its picture.
    ElementRect GetElementRect(std::string_view name) const;
    /// Where a pixel of the window lies on the menu plane.
    CVector3 PickMenuPlane(const ScreenPoint& pixel) const;
    void SetGroupVisible(std::string_view group, bool visible);
    void SetGroupActive(std::string_view group, bool active);

protected:
    CMenuBase(std::string name, std::string scenePath, int32_t drawPosition, bool is3D);

    /// A menu's id, or kMenuBack.
    void SetTarget(int32_t id) { m_target = id; }
    const ScreenPoint& GetPointer() const { return m_pointer; }
    /// Whether OnReady is due; it then no longer is.
    [[nodiscard]] bool TakeReadyRequest() { return std::exchange(m_readyRequested, false); }
    /// A controller's press, which begins and ends at once. Nothing for an inactive element.
    void Press(IGameObject& element);
    /// The names are borrowed: they must outlive the menu.
    void AddWheelList(const WheelList& list) { m_wheelLists.push_back(list); }
    /// One notch of the wheel over `list`, down the list for a positive `direction`: a press of its arrow, where a
    /// click could reach that.
    virtual void ScrollByWheel(const WheelList& list, int32_t direction);

private:
    CMenuGraphics& GetGraphics() const;
    void ReleaseCaption();
    /// `again` tells of the element under the pointer even if it was told of while the menu could not take it.
    void LookUnderPointer(bool again) const;
    /// Null where no list lies under the point of the menu plane.
    const WheelList* FindWheelList(const CVector3& point) const;

    int32_t m_menuId = kNoMenu;
    int32_t m_drawPosition;
    bool m_is3D;
    std::string m_name;
    std::string m_scenePath;
    SceneHandle m_sceneHandle = kNoScene;
    ScreenPoint m_pointer;
    CMenuSubsys* m_subsys = nullptr;
    TransitionState m_transitionState = kIdle;
    bool m_readyRequested = false;
    OrmoPtr<IGameObject> m_pressedElement;  ///< Its caption is shifted.
    std::vector<WheelList> m_wheelLists;
    int32_t m_target = kNoMenu;
    bool m_active = false;
    uint64_t m_pointerMovesAtEntry = 0;  ///< Of the event handler, as the menu was entered or resumed.
};

/// Sends a CLASS_OBJECT event to the element and its children.
void SendObjectEvent(IGameObject& element, ObjectEventType type, uint32_t elementId = 0, float value = 1);
/// Gives an active element that look; an inactive one keeps its own.
void SetLookIfActive(IGameObject& element, GuiState state);

}  // namespace sbmenu
