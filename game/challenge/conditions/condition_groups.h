/// Groups of conditions. A condition is declared by a child game object, or by a variable of the group's own. Of two
/// that take the same name, only the later stays.
#pragma once

#include "game/challenge/conditions/condition.h"

namespace zb_skateboarding {

class CConditions : public CSkateObjectMgr {
public:
    CConditions() { m_bActive = false; }

    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void SetActive(bool on) override;
    void Reset() override;
    [[nodiscard]] bool HasFailedCondition() const;
};

/// Ends when none of its conditions is active.
class CWinConditions : public CConditions {
public:
    /// `mustLand` holds for its trick lists unless its variable "mustLand" says otherwise.
    explicit CWinConditions(bool mustLand = true) : m_bMustLand(mustLand) {}

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeWinConditions; }
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void Update(float seconds) override;

private:
    bool m_bMustLand;
};

/// Ends with the first of its conditions.
class CFailConditions : public CConditions {
public:
    ObjectType GetType() const override { return kTypeFailConditions; }
    void SetActive(bool on) override;
    void Update(float seconds) override;

    /// That condition's name; empty while none has ended.
    const std::string& GetFailReason() const { return m_strFailReason; }

private:
    std::string m_strFailReason;
};

}  // namespace zb_skateboarding
