/// A level object that can be won or lost: a challenge, a result or a pickup. Each update it asks its condition groups
/// for a verdict, then runs its first result of that kind, and ends with it. It starts inactive.
#pragma once

#include "game/world/skate_object_mgr.h"

namespace zb_skateboarding {

enum class Verdict { kOpen, kFailed, kWon };

class CConditionsMgr : public CSkateObjectMgr {
public:
    CConditionsMgr() { m_bActive = false; }

    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    /// Also while its result runs.
    [[nodiscard]] bool IsActive() const override { return m_bActive || m_pResult; }
    void SetActive(bool on) override;
    /// A verdict waits until no cut scene of its own plays.
    void Update(float seconds) override;
    /// Falls inactive without ending: no child is switched and no event is posted.
    void Reset() override;

    /// A condition that demands failure beats everything. Else it is won once no win group waits, and lost once every
    /// fail group has ended.
    Verdict Evaluate() const;
    /// Of the last run.
    [[nodiscard]] virtual bool Succeeded() const { return m_bSucceeded; }
    void ClearSuccess() { m_bSucceeded = false; }
    /// Breaks off the result that runs, if one does.
    void StopResult();

protected:
    /// Whether SetActive and Reset pass on to the child.
    [[nodiscard]] virtual bool MayToggleChild(const CSkateObject& child) const;
    [[nodiscard]] virtual bool MayResetChild(const CSkateObject& child) const;
    /// Hears the verdict, and answers whether its result is to run.
    [[nodiscard]] virtual bool OnVerdict(Verdict /*verdict*/) { return true; }

    [[nodiscard]] bool IsResultRunning() const { return m_pResult; }

private:
    void UpdateResult(float seconds);
    void Conclude(Verdict verdict);

    OrmoPtr<CConditionsMgr> m_pResult;
    bool m_bSucceeded = false;
};

}  // namespace zb_skateboarding
