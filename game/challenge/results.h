/// What runs once a challenge is decided. A result may have cut scenes, and conditions and results of its own, which
/// make it a further stage. The challenge succeeds when its result does.
#pragma once

#include <string>
#include <vector>

#include "game/challenge/conditions_mgr.h"
#include "game/save/unlockables_mgr.h"

namespace zb_skateboarding {

/// A reward: an item of the unlockables manager, and the type that it is announced as.
struct CUnlockable {
    std::string name;
    UnlockableType type;

    [[nodiscard]] bool Apply() const { return Unlockables().Unlock(name, kLockSelectable, type); }
};

/// Each variable "unlockableType..." gives a reward, which its "unlockableName..." names.
class CWinResult : public CConditionsMgr {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeWinResult; }
    /// Switching on hands out the rewards.
    void SetActive(bool on) override;

private:
    std::vector<CUnlockable> m_rewards;
};

class CFailResult : public CConditionsMgr {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeFailResult; }
    /// Only one with a win group, a second chance, can make up for the loss.
    [[nodiscard]] bool Succeeded() const override;

    /// "respawnNoFail": a slip starts the challenge again in place of losing it.
    [[nodiscard]] bool RespawnsWithoutFailing() const { return m_respawnNoFail; }

private:
    bool m_respawnNoFail = false;
};

}  // namespace zb_skateboarding
