#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/math/vector.h"
#include "engine/gui/imenu_transition_component.h"
#include "engine/scene/component/game_component.h"

namespace kit {
class CFrame;
}

namespace ormo {

class CMenuTransitionComponent : public CComponentImpl<CMenuTransitionComponent, IMenuTransitionComponent>,
                                 public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CMenuTransitionComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    void Update(float seconds) override;
    void OnRemove() override;
    int32_t OnEvent(const Event& event) override;

    MenuTransition& GetTransition(TransitionIndex index) override { return m_transitions[index != kTransitionIn]; }
    [[nodiscard]] bool IsPlaying() const override { return m_bPlaying; }

private:
    /// An object's frame, hung on a carrier that stands between it and its parent frame.
    struct Item {
        std::shared_ptr<kit::CFrame> frame;
        std::shared_ptr<kit::CFrame> carrier;
        CVector3 away;  ///< The carrier's place while the object is off the screen.
        float delay;    ///< A share of the travel time.
    };

    void Play(TransitionIndex index);
    void PickUpChildren(IGameObject& parent, bool parentIsCarried);
    void PickUp(IGameObject& object);
    void PlaceItems();
    void PutDown();
    void Finish();
    void Report(MenuEventType type);

    std::array<MenuTransition, kTransitionCount> m_transitions;
    MenuTransition m_playing;
    TransitionIndex m_eIndex = kTransitionIn;
    std::vector<Item> m_items;
    std::vector<OrmoWeakPtr<IGameObject>> m_unsnapped;
    float m_fProgress = 0;  ///< In travel times.
    float m_fEnd = 0;
    bool m_bPlaying = false;
};

}  // namespace ormo
