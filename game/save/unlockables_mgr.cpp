/*
 * Holds the state of every unlockable item and moves it on as challenges are won. EvaluateUnlocks
 * asks each closed item's prerequisites, and Unlock then raises the item, enters it in the current
 * tour and posts the event. The readers of saved documents set states directly through
 * SetItemState and RestoreItemState, which neither write to the tour nor announce anything. The
 * cheats change the answers of GetItemState but not the stored states, so evaluation goes on
 * beneath them. The comparisons rely on LockState rising from closed to completed.
 */
#include "game/save/unlockables_mgr.h"

#include <algorithm>

#include "game/audio/music_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"
#include "game/save/unlock_prerequisites.h"

namespace zb_skateboarding {
namespace {

bool IsUnlockedByCheat(const CItemUnlock& item) {
    if (!FindMenuOptions()) return false;
    const UnlockCheats& cheats = MenuOptions().GetCheats();
    // A completed item is left out here because GetItemState would otherwise report it as merely
    // selectable.
    return (cheats.m_bUnlockItems && item.state != kLockCompleted) ||
           (cheats.m_bUnlockSkaters && GetCharacterIndex(item.name) != kNoCharacter) ||
           (cheats.m_bUnlockLevels && CMenuOptions::FindLevelIndex(item.name) >= 0);
}

void ForgetProgress(CItemUnlock& item) {
    for (CUnlockPreReq* prerequisite : item.prerequisites) prerequisite->Forget();
}

}  // namespace

void CUnlockablesMgr::AddItem(std::string_view name, LockState state, std::string_view prerequisites,
                              UnlockableType type) {
    // The state goes in twice: as the current one, and as the one that ResetItems returns to.
    m_items.push_back({ParsePrerequisites(prerequisites), std::string(name), state, state, type});
}

const CItemUnlock* CUnlockablesMgr::FindItem(std::string_view name) const {
    const auto item = std::ranges::find(m_items, name, &CItemUnlock::name);
    return item == m_items.end() ? nullptr : &*item;
}

LockState CUnlockablesMgr::GetItemState(std::string_view name) const {
    const CItemUnlock* item = FindItem(name);
    return !item || IsUnlockedByCheat(*item) ? kLockSelectable : item->state;
}

LockState CUnlockablesMgr::GetSkaterState(int32_t character) const {
    if (!kCharacters.Contains(character)) return kLockInvalid;
    return character == kCustomSkater ? kLockSelectable : GetItemState(GetCharacterName(character));
}

bool CUnlockablesMgr::Unlock(std::string_view name, LockState state, UnlockableType type) {
    CTourData* tour = SaveLoad().GetCurrentTour();
    const auto item = std::ranges::find(m_items, name, &CItemUnlock::name);
    // States only rise here: a completed item asked to become selectable stays completed and
    // answers false.
    if (!tour || item == m_items.end() || item->state >= state) return false;
    item->state = state;
    tour->SetLockState(name, state);
    // Reaching selectable is announced; a rise to completed passes without an event.
    if (state == kLockSelectable) {
        PostGameEvent(*this, CLASS_SKATER, SKATER_EVENT_UNLOCK_ITEM, static_cast<float>(type), MakePayload(item->name));
    }
    return true;
}

void CUnlockablesMgr::EvaluateUnlocks(std::string_view completed) {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    if (!tour) return;
    bool unlockedAny = false;
    // An item opened in this pass becomes selectable, while the prerequisites ask for completed
    // challenges, so the order of the items doesn't decide what opens.
    for (const CItemUnlock& item : m_items) {
        if (item.state >= kLockSelectable) continue;
        // All are evaluated, even after one has failed: a level's count is remembered for later.
        bool allMet = true;
        for (CUnlockPreReq* prerequisite : item.prerequisites) {
            allMet &= prerequisite->Evaluate(*tour, completed, item.name);
        }
        if (allMet) unlockedAny |= Unlock(item.name, kLockSelectable, item.type);
    }
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    if (unlockedAny) (void)SaveLoad().SaveTour();
}

void CUnlockablesMgr::UnlockAll() {
    m_allUnlocked = true;
    CTourData* tour = SaveLoad().GetCurrentTour();
    for (CItemUnlock& item : m_items) {
        // The start state is raised as well, so that ResetItems doesn't close the item for the
        // next tour.
        item.state = item.startState = kLockSelectable;
        // A challenge's giver goes by the tour, and no evaluation would look at this item again.
        const LockState inTour = tour ? tour->GetLockState(item.name) : kLockInvalid;
        // A challenge that the tour has as completed keeps that state. Without a tour, inTour is
        // kLockInvalid, which also keeps the null pointer from being used.
        if (inTour == kLockHidden || inTour == kLockNotSelectable) tour->SetLockState(item.name, kLockSelectable);
    }
    ApplySongStates();
}

void CUnlockablesMgr::SetItemState(std::string_view name, LockState state) {
    for (CItemUnlock& item : m_items) {
        if (item.name != name) continue;
        item.state = state;
        // A level count met earlier would otherwise still hold, and could open the item again at
        // the next evaluation.
        if (state == kLockNotSelectable) ForgetProgress(item);
    }
}

void CUnlockablesMgr::RestoreItemState(std::string_view name, LockState state) {
    const auto item = std::ranges::find(m_items, name, &CItemUnlock::name);
    if (item != m_items.end()) item->state = state;
}

void CUnlockablesMgr::ResetItems(std::span<const std::string> sharedNames) {
    for (CItemUnlock& item : m_items) {
        // Shared items keep their state but still lose their remembered counts, which belong to
        // the previous tour.
        ForgetProgress(item);
        if (std::ranges::find(sharedNames, item.name) == sharedNames.end()) item.state = item.startState;
    }
}

void CUnlockablesMgr::ApplySongStates() const {
    CMusicManager* music = FindEnv() ? Env().Find<CMusicManager>() : nullptr;
    if (!music) return;
    for (const CItemUnlock& item : m_items) {
        // GetItemState rather than the stored state, so that songs opened by a cheat play too.
        if (item.type == UNLOCKABLE_SONG) music->SetTrackLocked(item.name, GetItemState(item.name) < kLockSelectable);
    }
}

CUnlockablesMgr& Unlockables() {
    return Env().Get<CUnlockablesMgr>();
}

}  // namespace zb_skateboarding
