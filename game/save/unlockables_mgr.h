/// The levels, challenges, sponsors, skaters, songs and goodies that a tour unlocks, as "variables.xml" defines them.
///
/// Whatever becomes selectable is entered in the loaded tour and announced by SKATER_EVENT_UNLOCK_ITEM, with its type
/// as the value and its name as the payload. Without a tour nothing unlocks. Of several items of a name, the first
/// counts.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/fwd.h"
#include "game/save/lock_state.h"

namespace zb_skateboarding {

class CUnlockPreReq;

enum UnlockableType : int32_t {
    UNLOCKABLE_LEVEL,
    UNLOCKABLE_SPONSOR,
    UNLOCKABLE_SKATER,
    UNLOCKABLE_SONG,
    UNLOCKABLE_OTHER,
};

struct CItemUnlock {
    std::vector<OrmoPtr<CUnlockPreReq>> prerequisites;
    std::string name;
    LockState state;
    LockState startState;  ///< What it is in a tour that doesn't mention it.
    UnlockableType type;
};

class CUnlockablesMgr : public virtual IObject {
public:
    /// Adds the "unlock" elements of a file such as "variables.xml". An unknown state or type is fatal.
    [[nodiscard]] bool LoadItems(std::string_view fileName);
    /// See ParsePrerequisites for the list. An item without any is unlocked by the first evaluation.
    void AddItem(std::string_view name, LockState state, std::string_view prerequisites, UnlockableType type);
    /// Null for an unknown name. Valid until the next AddItem.
    const CItemUnlock* FindItem(std::string_view name) const;

    /// With the unlock cheats applied. An unknown name is selectable.
    LockState GetItemState(std::string_view name) const;
    /// The custom skater is always selectable; an index that is no character is kLockInvalid.
    LockState GetSkaterState(int32_t character) const;

    /// Raises an item's state, and announces it as a `type`. False when it is unknown or that far already.
    [[nodiscard]] bool Unlock(std::string_view name, LockState state, UnlockableType type);
    /// Unlocks what has all its prerequisites now that the challenge `completed` is won, and then saves the tour.
    /// An empty name counts the challenges of every level.
    void EvaluateUnlocks(std::string_view completed);
    /// Makes every item selectable, now and in every tour taken up later (see KeepUnlockedAll).
    void UnlockAll();
    /// After a tour has been read, whose locks would close items again: opens them, once UnlockAll has been asked for.
    void KeepUnlockedAll() {
        if (m_allUnlocked) UnlockAll();
    }

    /// For a tour's reader: every item of that name.
    void SetItemState(std::string_view name, LockState state);
    /// For the global document's reader: the first of that name.
    void RestoreItemState(std::string_view name, LockState state);
    /// Forgets the previous tour, but for the states of the items that all tours share.
    void ResetItems(std::span<const std::string> sharedNames);
    /// Tells the music which songs the loaded tour has open, without announcing them.
    void ApplySongStates() const;

private:
    std::vector<CItemUnlock> m_items;
    bool m_allUnlocked = false;
};

/// The application's, which exists from its pre-initialisation on.
CUnlockablesMgr& Unlockables();

}  // namespace zb_skateboarding
