/*
 * Surrounds a cut with a celebration, a locked skater and a skip button. m_playing is its own
 * record of being on, kept beside the base's. A skip takes two steps: the button sets a flag, and
 * the next update switches off the challenge's cut scenes, which is meant to end this cut too.
 */
#include "game/challenge/scenes/cutback.h"

#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/save/viewed_scenes.h"
#include "game/skater/player_skater.h"
#include "game/world/camera_data.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

void LockSkater(bool locked) {
    if (CPlayerSkater* skater = FindEnv() ? Env().Find<CPlayerSkater>() : nullptr) skater->SetStateLocked(locked);
}

}  // namespace

CCutback::~CCutback() {
    // Destroyed in mid-play, the cut gets no ReleaseControl, and the skater would stay locked.
    if (m_playing) LockSkater(false);
}

void CCutback::SetActive(bool on) {
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    // Repeated calls are dropped, so the lock and the events stay paired. Without an engaged
    // challenge there is no win to check, and the cut plays.
    if (on == m_playing || (on && challenge && !challenge->IsFirstWin())) return;
    m_playing = on;
    m_skipRequested = false;
    on ? TakeControl() : ReleaseControl();
    if (!challenge) return;
    if (!on) SetSceneViewState(challenge->GetChallengeName(), kViewed);
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_CUTBACK, on, MakePayload(challenge->GetChallengeName()));
}

void CCutback::TakeControl() {
    PostGameEvent(*this, CLASS_HUD, kHudClearTrickList);
    if (const OrmoPtr<CNPC> character = FindEngagedCharacter()) character->PlayCelebrate();
    CCut::SetActive(true);
    LockSkater(true);
    if (FindEngagedChallenge())
        m_skipInput.Bind(ACTION_SKATER_STATE_CROUCH_JUMP, nullptr, MakeActionFunctor(this, &CCutback::OnSkip));
    m_skipInput.Take();
    // Has to follow CCut::SetActive, which sets the duration from cameraTime.
    if (const OrmoPtr<CCameraData> placement = FindPlacement()) placement->SetDuration(0);
}

void CCutback::ReleaseControl() {
    if (const OrmoPtr<CNPC> character = FindEngagedCharacter()) character->ApplyActiveState();
    LockSkater(false);
    m_skipInput.Release();
    CCut::SetActive(false);
}

void CCutback::Update(float seconds) {
    if (!m_skipRequested) return CCut::Update(seconds);
    // Done here and not in OnSkip, so the scene isn't torn down from within the input callback.
    if (const OrmoPtr<CChallenge> challenge = FindEngagedChallenge())
        challenge->SetChildrenActive(kTypeCutScenes, false);
}

int32_t CCutback::OnSkip(ActionId, const ActionArgs&) {
    m_skipRequested = true;
    return kEventPassed;
}

}  // namespace zb_skateboarding
