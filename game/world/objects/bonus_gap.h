/// A named stretch of air or rail ("gap"). It joins a player's combo once for each flight or grind through its trigger.
#pragma once

#include <array>

#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CBonusGap : public CSkateObject {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeBonusGap; }
    void SetActive(bool on) override;
    void Update(float seconds) override;
    bool OnTrigger(ISceneElement* other) override;

private:
    std::string m_title;
    float m_points = 0;
    std::array<bool, kMaxPlayers> m_scored{};  ///< Until that player is back on the ground.
};

}  // namespace zb_skateboarding
