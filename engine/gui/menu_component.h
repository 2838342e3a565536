#pragma once

#include <array>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "engine/gui/imenu_component.h"
#include "engine/render/core/icamera.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class CMenuComponent : public CComponentImpl<CMenuComponent, IMenuComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CMenuComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    void Render(ICamera* camera) override { m_camera = camera; }
    void Update(float seconds) override;
    void OnRemove() override;
    int32_t OnEvent(const Event& event) override;

    void SetEventMode(uint32_t mode) override;
    uint32_t GetEventMode() const override { return m_uEventMode; }
    void SetScenePath(MenuScenePath which, std::string_view path) override;
    std::string_view GetScenePath(MenuScenePath which) const override;
    void PlacePointer(float x, float y) override;
    void LookUnderPointer(bool again) override;
    void SetCursorOffset(const CVector3& offset) override { m_vCursorOffset = offset; }
    const CVector3& GetCursorOffset() const override { return m_vCursorOffset; }

private:
    void ListenToMouse();
    int32_t OnMouseEvent(const Event& event);
    void OnObjectEvent(const Event& event);
    void OnPress();
    void OnRelease();
    /// Finds the element under the pointer once it has moved, and tells of the change.
    void FollowPointer();
    void CollectElements();
    OrmoPtr<IGameObject> FindElementAt(const CVector3& point) const;
    void SendMenuEvent(MenuEventType type, IGameObject& element);

    CEventSubscription m_mouse;  ///< Only while the menu is in play.
    OrmoWeakPtr<ICamera> m_camera;
    std::vector<OrmoWeakPtr<IGameObject>> m_elements;
    OrmoWeakPtr<IGameObject> m_hovered;
    OrmoWeakPtr<IGameObject> m_pressed;
    std::array<std::string, kMenuScenePathCount> m_scenePaths;
    CVector3 m_vCursorOffset;
    ScreenPoint m_pointer;
    uint32_t m_uEventMode = kMenuSharesMouse;
    bool m_bPointerMoved = false;
    bool m_bPointerPlaced = false;  ///< The next hover is taken without a word.
    bool m_bHoverAnnounced = true;  ///< False while the hovered element has had no MENU_ELEMENT_ENTER.
    bool m_bAnnounceAgain = false;  ///< The next look tells of the hovered element even if it has been told of.
    bool m_bActive = true;
};

}  // namespace ormo
