/*
 * Plays a list of cuts one at a time, with m_current as the place in m_cuts. Update advances the
 * current cut, starts the next once it is inactive, and ends the scene when the index has run past
 * the last. Loop scenes use the same steps but wrap the index instead.
 */
#include "game/challenge/scenes/cut_scenes_mgr.h"

#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/scenes/cutback.h"
#include "game/save/viewed_scenes.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

void MarkEngagedSceneViewed() {
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    if (!challenge) return;
    // The prefix keeps this entry apart from the one that CCutback marks under the bare challenge
    // name.
    const std::string scene = "cut_" + challenge->GetChallengeName();
    if (GetSceneViewState(scene) != kViewed) SetSceneViewState(scene, kViewed);
}

}  // namespace

OrmoPtr<CSkateObject> CCutScenesMgr::CreateChild(std::string_view name) {
    // The longer prefix is tested first, since "cut" matches these names too.
    if (name.starts_with("cut_cutback_")) return CreateObject<CCutback>();
    if (name.starts_with("cut")) return CreateObject<CCut>();
    return CSkateObjectMgr::CreateChild(name);
}

void CCutScenesMgr::AddChild(CSkateObject* child) {
    if (OrmoPtr<CCut> cut = QueryPtr<CCut>(child)) {
        // A cut-back may decline to play, and nobody would then hand a shared camera back.
        if (!m_cuts.empty() && !QueryPtr<CCutback>(cut)) m_cuts.back()->LinkCameras(*cut);
        m_cuts.push_back(std::move(cut));
    }
    CSkateObjectMgr::AddChild(child);
}

void CCutScenesMgr::AddDefaultCut() {
    const OrmoPtr<CCut> cut = CreateObject<CCut>();
    // Takes the place of Init, as this cut has no game object to read variables from.
    cut->SetNames(Env().GetPaths().m_strCameraDefault, "cut_default_cam");
    AddChild(cut);
}

void CCutScenesMgr::SetActive(bool on) {
    if (PausesTimer())
        PostGameEvent(*this, CLASS_CHALLENGE, on ? CHALLENGE_EVENT_PAUSE_TIMER : CHALLENGE_EVENT_RESUME_TIMER);
    // A cut that a later one of the same name has replaced is no child any more, but it still plays.
    if (CCut* cut = GetCurrentCut(); cut && IsActive()) cut->SetActive(false);
    if (!on) return CSkateObjectMgr::SetActive(false);
    StartCut(0);
    // Calls past CSkateObjectMgr::SetActive, because the cuts must start one by one and the first
    // is running already.
    CSkateObject::SetActive(true);
}

void CCutScenesMgr::StartCut(size_t index) {
    m_current = index;
    if (CCut* cut = GetCurrentCut()) cut->SetActive(true);
}

bool CCutScenesMgr::UpdateCurrentCut(float seconds) {
    CCut* cut = GetCurrentCut();
    if (cut && cut->IsActive()) cut->Update(seconds);
    return cut && cut->IsActive();
}

void CCutScenesMgr::Update(float seconds) {
    // The scene's state is read after the cut's update, which may have ended the scene, as a
    // skipped cut-back does. A cut that declined to start is inactive and is passed over here at
    // the next update.
    if (!UpdateCurrentCut(seconds) && IsActive()) StartCut(m_current + 1);
    // With two cuts, the end of the second makes the index 2, which gives null and ends the scene.
    if (const CCut* cut = GetCurrentCut(); IsActive() && (!cut || cut->IsSkipped())) SetActive(false);
    // Reaching the last cut is enough, even if that one is then broken off.
    if (!IsActive() || m_current + 1 == m_cuts.size()) MarkEngagedSceneViewed();
}

bool CCutScenesMgr::Prepare() {
    for (CCut* cut : m_cuts) (void)cut->Prepare();  // Always true.
    return true;
}

void CLoopScenesMgr::Update(float seconds) {
    // The test for an empty list also guards the remainder. With three cuts, 2 is followed by (2 +
    // 1) % 3 = 0.
    if (!m_cuts.empty() && !UpdateCurrentCut(seconds)) StartCut((m_current + 1) % m_cuts.size());
}

void CLoopScenesMgr::Reset() {
    if (IsActive()) SetActive(true);
}

}  // namespace zb_skateboarding
