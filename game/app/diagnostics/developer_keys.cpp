/*
 * Acts on key presses that help in developing and testing the game. OnKeyDown offers a key to the
 * debug keys and then to the cheat keys, each if its switch is on, and last looks it up among the
 * unlock keys. The state kept between presses is the index of the next NPC to visit; the other
 * effects land in the application's switches, the frame pacer, the skater or the menu options.
 */
#include "game/app/diagnostics/developer_keys.h"

#include <algorithm>

#include "engine/input/input_device.h"
#include "game/app/skateboarding_app.h"
#include "game/audio/sound_manager.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/npc/npc.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"

namespace zb_skateboarding {
namespace {

constexpr float kFrameRateStep = 5;
constexpr float kLowestSkill = 1;
constexpr float kHighestSkill = 10;
constexpr float kDropHeight = 222;

// A key, the cheat it turns on, as a pointer to the member, and the sound that confirms it.
struct UnlockKey {
    uint32_t key;
    bool UnlockCheats::*cheat;
    GameSound sound;
};

constexpr UnlockKey kUnlockKeys[] = {
    {kKeyF2, &UnlockCheats::m_bUnlockSkaters, "CHALLENGE_NEW"},
    {kKeyF3, &UnlockCheats::m_bUnlockLevels, "CHALLENGE_PICKUP_ITEM"},
    {kKeyF4, &UnlockCheats::m_bSeenItAll, "CHALLENGE_SUCCESS"},
    {kKeyF5, &UnlockCheats::m_bUnlockItems, "CHALLENGE_SUCCESS"},
};

void OnDebugKey(uint32_t key) {
    AppSwitches& switches = App().GetSwitches();
    CFramePacer& pacer = App().GetFramePacer();
    switch (key) {
        case kKeyHome: switches.drawSplines = !switches.drawSplines; break;
        case kKeyEnd: switches.debugDraw = !switches.debugDraw; break;
        case '8': pacer.SetTargetRate(pacer.GetTargetRate() - kFrameRateStep); break;
        case '9': pacer.SetTargetRate(pacer.GetTargetRate() + kFrameRateStep); break;
    }
}

// The result is held between kLowestSkill and kHighestSkill: 9.5 raised by 1 gives 10, not 10.5.
// Without a skater in play nothing happens.
void ChangeAirSkill(float change) {
    CPlayerSkater* skater = App().Find<CPlayerSkater>();
    if (skater)
        skater->SetSkill(kSkillAir, std::clamp(skater->GetSkill(kSkillAir) + change, kLowestSkill, kHighestSkill));
}

}  // namespace

bool CDeveloperKeys::OnKeyDown(uint32_t key) {
    const AppSwitches& switches = App().GetSwitches();
    if (switches.debugKeys) OnDebugKey(key);
    if (switches.cheatKeys) OnCheatKey(key);

    const UnlockKey* unlock = std::ranges::find(kUnlockKeys, key, &UnlockKey::key);
    // F2 to F5 are kept from others even with the cheat keys off, while a debug or cheat key
    // handled above still returns false and is passed on.
    if (unlock == std::end(kUnlockKeys)) return false;
    if (switches.cheatKeys && FindMenuOptions()) {
        // The arrow binds tighter than ".*", so this picks the member that unlock->cheat points
        // to. The cheat is set, not toggled, so a second press doesn't take it back.
        MenuOptions().GetCheats().*unlock->cheat = true;
        App().Get<CSoundManager>().PlaySound(unlock->sound);
    }
    return true;
}

void CDeveloperKeys::OnCheatKey(uint32_t key) {
    switch (key) {
        case kKeyPadAdd: ChangeAirSkill(1); break;
        case kKeyPadSubtract: ChangeAirSkill(-1); break;
        case kKeyInsert: VisitNextNPC(); break;
    }
}

void CDeveloperKeys::VisitNextNPC() {
    CGameObjectMgr* objects = App().GetLevelInPlay().objects;
    // Checked before the index moves on, so that a press without a level or a skater doesn't skip
    // an NPC.
    if (!objects || !App().Find<CPlayerSkater>()) return;
    OrmoPtr<CNPC> npc = GetNPCByIndex(*objects, m_nextNPC++);
    // No NPC at that index means the end was passed, so the search goes back to the first. If that
    // fails too, the level has none and the skater stays put.
    if (!npc) npc = GetNPCByIndex(*objects, m_nextNPC = 0);
    if (!npc) return;
    // The skater is put above the NPC's centre along the Y axis, not inside the NPC.
    const CVector3 position = npc->GetCenter() + kAxisY * kDropHeight;
    App().Get<CPlayerSkater>().GetPhysics().Reset(&position);
}

}  // namespace zb_skateboarding
