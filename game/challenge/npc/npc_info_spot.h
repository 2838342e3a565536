/// A sparkling sign ("infospot_") whose text pauses the game while it is read.
#pragma once

#include "game/challenge/npc/npc_base.h"

namespace ormo {
class IParticleEmitter;
}

namespace zb_skateboarding {

class CNPCInfoSpot : public CNPCBase {
public:
    ~CNPCInfoSpot() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeInfoSpot; }
    [[nodiscard]] bool IsInfoSpot() const override { return true; }

    int32_t OnJumpPressed(ActionId, const ActionArgs&) override { return kEventPassed; }
    /// There is nothing to accept, so either button closes the text.
    int32_t Accept(ActionId action, const ActionArgs& args) override { return Decline(action, args); }

private:
    void OnTalk() override;
    void OnDecline() override;

    void ShowViewedState();
    void StartSparkle();

    OrmoPtr<IParticleEmitter> m_pSparkle;
    std::string m_strInfoFile;
    bool m_bViewed = false;
};

}  // namespace zb_skateboarding
