/*
 * Takes one run from activation to its outcome. Each update first runs the base manager's update,
 * then asks the condition groups for a verdict and, once that is no longer open, hands over to a
 * result child, which is itself a CConditionsMgr. From then on only the result is updated here,
 * and its own success becomes the outcome when it falls inactive. m_pResult marks this second
 * phase.
 */
#include "game/challenge/conditions_mgr.h"

#include "game/challenge/conditions/condition_groups.h"
#include "game/challenge/results.h"
#include "game/challenge/scenes/cut_scenes_mgr.h"

namespace zb_skateboarding {

OrmoPtr<CSkateObject> CConditionsMgr::CreateChild(std::string_view name) {
    if (name.starts_with("win_conditions")) return CreateObject<CWinConditions>();
    if (name.starts_with("fail_conditions")) return CreateObject<CFailConditions>();
    if (name.starts_with("fail_result")) return CreateObject<CFailResult>();
    if (name.starts_with("win_result")) return CreateObject<CWinResult>();
    if (name.starts_with("loop_scenes")) return CreateObject<CLoopScenesMgr>();
    if (name.starts_with("cleanup")) return CreateObject<CCleanupMgr>();
    return CSkateObjectMgr::CreateChild(name);
}

bool CConditionsMgr::MayResetChild(const CSkateObject& child) const {
    const ObjectType type = child.GetType();
    return type != kTypeCameraManager && type != kTypeNPC && type != kTypeManager;
}

// Results are left out because they start only after a verdict: activation must not start them,
// and the SetActive(false) that ends Conclude must not stop the one just begun.
bool CConditionsMgr::MayToggleChild(const CSkateObject& child) const {
    return MayResetChild(child) && child.GetType() != kTypeWinResult && child.GetType() != kTypeFailResult;
}

void CConditionsMgr::SetActive(bool on) {
    CSkateObject::SetActive(on);
    ForEachChild([&](CSkateObject& child) {
        if (MayToggleChild(child) && child.IsActive() != on) child.SetActive(on);
    });
    // Cleared on activation only, so the outcome can still be read after the run has ended.
    if (on) m_bSucceeded = false;
}

Verdict CConditionsMgr::Evaluate() const {
    bool winGroupWaits = false;
    for (const auto& [name, child] : m_children) {
        const auto* group = child->QueryInterface<CConditions>();
        if (group && group->HasFailedCondition()) return Verdict::kFailed;
        winGroupWaits |= child->GetType() == kTypeWinConditions && child->IsActive();
    }
    if (!winGroupWaits) return Verdict::kWon;
    // With two fail groups, one of them still active, the counts are 2 and 1 and the verdict stays
    // open; at 2 and 0 it is lost. Without fail groups it can't be lost here.
    const bool lost = CountChildren(kTypeFailConditions) > 0 && CountChildren(kTypeFailConditions, true) == 0;
    return lost ? Verdict::kFailed : Verdict::kOpen;
}

void CConditionsMgr::Update(float seconds) {
    if (m_pResult) return UpdateResult(seconds);
    CSkateObjectMgr::Update(seconds);
    const Verdict verdict = Evaluate();
    if (verdict != Verdict::kOpen && CountChildren(kTypeCutScenes, true) == 0) Conclude(verdict);
}

void CConditionsMgr::Conclude(Verdict verdict) {
    const bool won = verdict == Verdict::kWon;
    if (OnVerdict(verdict))
        m_pResult = QueryPtr<CConditionsMgr>(GetChildByType(won ? kTypeWinResult : kTypeFailResult));
    if (m_pResult) {
        m_pResult->SetActive(true);
    } else {
        m_bSucceeded = won;
    }
    SetActive(false);
}

void CConditionsMgr::UpdateResult(float seconds) {
    // Held here because the result's update may lead back to StopResult or Reset, which clear
    // m_pResult.
    const OrmoPtr<CConditionsMgr> result = m_pResult;
    result->Update(seconds);
    if (result->IsActive()) return;
    m_bSucceeded = result->Succeeded();
    m_pResult.Reset();
    SetActive(false);
}

void CConditionsMgr::StopResult() {
    const OrmoPtr<CConditionsMgr> result = std::exchange(m_pResult, nullptr);
    if (!result) return;
    // The result's own result goes first, since IsActive stays true for as long as one is held.
    result->StopResult();
    result->SetActive(false);
}

void CConditionsMgr::Reset() {
    if (const OrmoPtr<CConditionsMgr> result = std::exchange(m_pResult, nullptr)) result->Reset();
    m_bActive = false;
    ForEachChild([&](CSkateObject& child) {
        if (MayResetChild(child)) child.Reset();
    });
}

}  // namespace zb_skateboarding
