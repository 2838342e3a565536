/// One thing that a challenge waits for. It is active while it waits, and switches itself off when the thing has
/// happened. What that means is up to its group: a time is a limit in a fail group, and one to last out in a win group.
#pragma once

#include "game/world/skate_object_mgr.h"

namespace zb_skateboarding {

constexpr std::string_view kTimeConditionName = "fail_time";

class CCondition : public CSkateObjectMgr {
public:
    CCondition() { m_bActive = false; }

    ObjectType GetType() const override { return kTypeCondition; }
    /// Leaves the children alone.
    void SetActive(bool on) override {
        CSkateObject::SetActive(on);
        m_bFailNow = false;
    }
    /// Whether its challenge is to fail at once, whatever the groups say.
    [[nodiscard]] bool DemandsFailure() const { return m_bFailNow; }

protected:
    bool m_bFailNow = false;
};

}  // namespace zb_skateboarding
