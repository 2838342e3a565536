/*
 * Wraps the level's opening cut scenes in a set-up and an ending. Starting them takes an input
 * layer for skipping and cheats and swaps the HUD for the intro texts; stopping them undoes both,
 * marks the level's cut as viewed and posts the welcome event. SetActive is the one way in and
 * out, and the skip handler goes through it too.
 */
#include "game/challenge/scenes/intro_scenes_mgr.h"

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/options/menu_options.h"
#include "game/save/unlockables_mgr.h"
#include "game/save/viewed_scenes.h"

namespace zb_skateboarding {
namespace {

constexpr ActionId kCheatActions[] = {ACTION_MEGA_OLLIE_CHEAT, ACTION_MOLASSES_TIME_CHEAT, ACTION_SPIN_CYCLE_CHEAT,
                                      ACTION_TAMSO_CHEAT, ACTION_ALL_CHEATS};

}  // namespace

void CIntroScenesMgr::SetActive(bool on) {
    // Read before the base class changes it. Both tests below need the old state, so that a
    // repeated call neither binds the input twice nor posts a second welcome.
    const bool wasRunning = IsActive();
    if (wasRunning && !on) Finish();
    CCutScenesMgr::SetActive(on);
    // After the first cut has started, so that the intro's input layer lies above that cut's.
    if (on && !wasRunning) Begin();
}

void CIntroScenesMgr::Begin() {
    // Passed as the release functor, so the intro ends when the button comes up, not when it goes
    // down.
    m_input.Bind(ACTION_SKATER_STATE_CROUCH_JUMP, nullptr, MakeActionFunctor(this, &CIntroScenesMgr::OnSkip));
    for (const ActionId cheat : kCheatActions)
        m_input.Bind(cheat, MakeActionFunctor(this, &CIntroScenesMgr::OnCheatAction), nullptr);
    m_input.Take();
    ShowIntroTexts(true);
}

void CIntroScenesMgr::Finish() {
    m_input.Release();
    ShowIntroTexts(false);
    SetSceneViewState("cut_" + std::string(MenuOptions().GetCurrentLevelName()), kViewed);
    PostGameEvent(*this, CLASS_LEVEL, LEVEL_EVENT_WELCOME);
}

void CIntroScenesMgr::ShowIntroTexts(bool on) const {
    PostGameEvent(*this, CLASS_HUD, kHudShow, !on);
    PostGameEvent(*this, CLASS_HUD, kHudIntroTexts, on);
}

int32_t CIntroScenesMgr::OnSkip(ActionId, const ActionArgs&) {
    SetActive(false);
    return kEventConsumed;
}

int32_t CIntroScenesMgr::OnCheatAction(ActionId action, const ActionArgs&) {
    CheatFlags& cheats = Env().GetCheats();
    const bool all = action == ACTION_ALL_CHEATS;
    // A cheat only switches on: the old flag is kept, so entering one again changes nothing.
    // ACTION_ALL_CHEATS sets these three flags at once.
    cheats.megaOllie |= all || action == ACTION_MEGA_OLLIE_CHEAT;
    cheats.molassesTime |= all || action == ACTION_MOLASSES_TIME_CHEAT;
    cheats.spinCycle |= all || action == ACTION_SPIN_CYCLE_CHEAT;
    // Unlocked already is as good.
    if (action == ACTION_TAMSO_CHEAT) (void)Unlockables().Unlock("tamso", kLockSelectable, UNLOCKABLE_OTHER);
    Env().Get<CSoundManager>().PlaySound("CHALLENGE_SUCCESS");
    return kEventConsumed;
}

}  // namespace zb_skateboarding
