/// The component that makes a game object the root of a menu and follows the mouse over it.
///
///     <component name="menu">
///       <property name="eventMode" type="uint32" value="1"/>
///
/// Its elements are those of its direct children that have a GUI element component at OBJECT_INIT; a label that must
/// not take the pointer hangs deeper, or is inactive. The pointer is on the visible, active element whose bounding box
/// (picture and caption) holds it on the plane y = 0: the highest of several, and of equals the last. The menu looks
/// for it in its Update, through the camera that last drew the root, so the root must be visible.
///
/// It sends CLASS_MENU events, with the element in `object1`, to the root's own listeners and then to the element:
/// MENU_ELEMENT_ENTER, _EXIT, _BUTTON_DOWN, and _CLICK when the press began there too. It changes no element's look.
/// OBJECT_DEACTIVATE silences it.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

enum MenuEventMode : uint32_t {
    kMenuSharesMouse = 1,
    kMenuCapturesMouse = 2,  ///< While active, the menu hears the mouse early and consumes its events.
};

/// The properties "nextScenePath", "prevScenePath", "otherScene1Path" and "otherScene2Path". The menu loads none: it
/// answers OBJECT_SCENE_TRANSITION by putting the one that `elementID` names into the event's `object1`.
enum MenuScenePath : uint32_t { kNextScene, kPrevScene, kOtherScene1, kOtherScene2, kMenuScenePathCount };

class IMenuComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentMenu;

    /// A MenuEventMode; any other value shares the mouse.
    virtual void SetEventMode(uint32_t mode) = 0;
    virtual uint32_t GetEventMode() const = 0;
    virtual void SetScenePath(MenuScenePath which, std::string_view path) = 0;
    /// Empty for a value that names none.
    virtual std::string_view GetScenePath(MenuScenePath which) const = 0;
    /// Where the pointer is, for a menu that has not heard it move (pixels). The element under it takes the next
    /// press, but no MENU_ELEMENT_ENTER tells of it until the pointer moves.
    virtual void PlacePointer(float x, float y) = 0;
    /// What lies under a still pointer may have changed: a scene was shown, a transition carried the elements, a list
    /// turned. The next Update looks there and tells of a change as a move of the pointer would, also of the element
    /// that a placed pointer lies on. With `again` it tells of the element once more even when that was told of last,
    /// for listeners that could not take it then (a menu that was still sliding in).
    virtual void LookUnderPointer(bool again) = 0;
    /// Subtracted from the pointer's position, in pixels.
    virtual void SetCursorOffset(const CVector3& offset) = 0;
    virtual const CVector3& GetCursorOffset() const = 0;
};

}  // namespace ormo
