/// A pickup that stays open only until the animation of its descendant "object_joustandgate" starts over. The engaged
/// challenge's object that "InverseActiveObject" names is on while the gate is off.
#pragma once

#include "game/challenge/pickups/pickup.h"

namespace zb_skateboarding {

class CSaurusPickUp : public CPickUp {
public:
    ~CSaurusPickUp() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    /// A closed gate can't be shown.
    void SetShown(bool on) override;

private:
    int32_t OnGateEvent(const Event& event);

    OrmoPtr<IGameObject> m_gate;  ///< Without one it stays open.
    OrmoPtr<IEventReceiver> m_listener;
    std::string m_inverseObject;
    /// Set only after opening, which starts the animation for the first time.
    bool m_switchedOn = false;
};

}  // namespace zb_skateboarding
