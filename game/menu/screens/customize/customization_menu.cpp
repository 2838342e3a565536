/*
 * Ties rows of spinners to slots of a working copy of the skater's record. Enter reads and repairs
 * the record, and the spinners are filled from it. Once SetSpinnersReady has been called, a
 * spinner's change goes through OnSpinnerChanged into the record and on to OnPartChanged. Previews
 * write the working copy to the manager as well, so leaving through GoTo has to write the entry
 * copy back.
 */
#include "game/menu/screens/customize/customization_menu.h"

#include "game/base/game_env.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/save_load.h"
#include "game/skater/custom/custom_skater_object.h"
#include "platform/os/contract.h"

namespace menus {
namespace {

/// A brand whose boards come only with their own grip tape.
constexpr std::string_view kOwnTapeBrand = "RUNEBOARD";
constexpr int32_t kFewestGearItems = 2;

CCustomSkaterManager& Parts() {
    return Env().Get<CCustomSkaterManager>();
}

bool IsAvailable(const CPartItem& item, const SkaterSelections& record) {
    return !CCustomSkaterManager::IsItemLocked(item) && item.GoesWith(record);
}

}  // namespace

CMenuStateCustomizationMenu::CMenuStateCustomizationMenu(std::string name, std::string_view scenePath,
                                                         std::span<const MenuRow> rows, RowSlots slots,
                                                         bool reservesCaption)
    : CMenuStateButtonMenu(std::move(name), scenePath, kSwooshMedium | kSkaterShifted | kBackIsCancel, rows),
      m_slots(slots),
      m_reservesCaption(reservesCaption) {
    // GetSlot indexes the slots by row without a check of its own, so the two lengths have to
    // match here.
    ORMO_CHECK_MSG(rows.size() == slots.size(), "menu %.*s has %zu rows and %zu slots",
                   static_cast<int>(scenePath.size()), scenePath.data(), rows.size(), slots.size());
}

bool CMenuStateCustomizationMenu::IsCustomSkaterChosen() {
    return Parts().SyncCurrentSkater(0) == kCustomSkater;
}

void CMenuStateCustomizationMenu::Enter(bool asScreen) {
    CMenuStateButtonMenu::Enter(asScreen);
    // A screen can be entered again, so the flag is cleared each time; until it is set, spinner
    // changes leave the record alone.
    m_spinnersReady = false;
    Parts().SyncCurrentSkater(0);
    m_working = Parts().GetCurrentSkaterRecord();
    // A user's file may name an item that the slot doesn't have.
    for (int32_t slot = 0; slot < kPartSlotCount; ++slot) {
        // In a slot without items no index passes, so the record holds 0 there though there is no
        // item 0.
        if (m_working[slot] < 0 || m_working[slot] >= Parts().GetCurrentItemCount(slot)) m_working[slot] = 0;
    }
    // Copied after the repair, so that going back restores valid indexes and not the ones from the
    // file.
    m_entry = m_working;
}

void CMenuStateCustomizationMenu::ApplyChanges() {
    Parts().SetCurrentSkaterRecord(m_working);
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    (void)SaveLoad().SaveTour();
}

void CMenuStateCustomizationMenu::GoTo(int32_t id) {
    m_working = m_entry;
    ShowPreview();
    CMenuStateButtonMenu::GoTo(id);
}

void CMenuStateCustomizationMenu::Accept(int32_t) {
    // The id passed in is ignored; accepting leads to the hub.
    CMenuStateButtonMenu::Accept(kScreenCustomizeSkater);
}

void CMenuStateCustomizationMenu::OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) {
    const auto row = m_spinnersReady ? FindSpinnerRow(spinner) : std::nullopt;
    if (!row || GetSlot(*row) == kNoSlot) return;
    const int32_t slot = GetSlot(*row);
    // ChangeSelection takes a difference: from item 2 to caption 5 it is 3. The reserved caption,
    // at index count, would wrap to item 0.
    ChangeSelection(slot, static_cast<int32_t>(index) - m_working[slot]);
    OnPartChanged(slot);
}

void CMenuStateCustomizationMenu::ChangeSelection(int32_t slot, int32_t delta) {
    const int32_t count = Parts().GetCurrentItemCount(slot);
    int32_t& chosen = m_working[slot];
    chosen += delta;
    // Passing an end lands on the other end, whatever the size of the step: of 5 items, 4 + 1 and
    // 4 + 3 both give 0, and 0 - 1 gives 4.
    if (chosen >= count) chosen = 0;
    if (chosen < 0) chosen = count - 1;
}

CCaptionSpinner& CMenuStateCustomizationMenu::FillPartSpinner(size_t row) {
    const int32_t slot = GetSlot(row);
    const int32_t count = Parts().GetCurrentItemCount(slot);
    CCaptionSpinner& spinner = CreateSpinner(row);
    // With a reserved caption a single item is no choice either, so the row gets one blank caption
    // and its button is disabled.
    const bool empty = count == 0 || (m_reservesCaption && count < kFewestGearItems);
    if (m_reservesCaption) SetRowButtonEnabled(row, !empty);
    if (empty) {
        spinner.AddCaption({});
    } else {
        for (int32_t index = 0; index < count; ++index) {
            const CPartItem& item = *Parts().GetItem(slot, index);
            spinner.AddCaption(item.name);
            // A locked item is disabled but not left out, which keeps caption indexes equal to
            // item indexes.
            if (CCustomSkaterManager::IsItemLocked(item)) spinner.SetEnabled(index, false);
        }
        if (m_reservesCaption) {
            // The blank comes after the items for the same reason: 3 items take 0 to 2 and the
            // blank takes 3. While it is disabled, Next and Previous pass over it.
            spinner.AddCaption({});
            spinner.SetEnabled(count, false);
        }
    }
    // SetValue does not notify by default, so filling a row is not taken for a change by the
    // player.
    spinner.SetValue(empty ? 0 : m_working[slot]);
    return spinner;
}

void CMenuStateCustomizationMenu::UpdateAvailability(size_t row) {
    const int32_t slot = GetSlot(row);
    CCaptionSpinner* spinner = GetSpinner(row);
    if (!spinner || spinner->GetCount() == 0) return;
    const int32_t count = Parts().GetCurrentItemCount(slot);
    int32_t available = 0;
    int32_t lastAvailable = 0;
    for (int32_t index = 0; index < count; ++index) {
        const bool fits = IsAvailable(*Parts().GetItem(slot, index), m_working);
        spinner->SetEnabled(index, fits);
        available += fits;
        if (fits) lastAvailable = index;
    }

    bool forced = false;
    const CPartItem* brand = Parts().GetItem(eSEL_BRAND, m_working[eSEL_BRAND]);
    // For this brand the first tape whose filterValue is the brand's index replaces the chosen
    // one, even if that would fit. The check further down still applies to the replacement.
    if (slot == eSEL_BOARDTAPE && brand && brand->name == kOwnTapeBrand) {
        for (int32_t index = 0; index < count && !forced; ++index) {
            if (Parts().GetItem(slot, index)->filterValue != m_working[eSEL_BRAND]) continue;
            m_working[slot] = index;
            forced = true;
        }
    }

    const uint32_t reserved = spinner->GetCount() - 1;
    // Nothing fits: the blank is shown, and the 0 in the record is a filler, not a choice.
    if (available == 0 && !forced) {
        spinner->SetEnabled(reserved, true);
        spinner->SetValue(reserved);
        m_working[slot] = 0;
        if (m_reservesCaption) SetRowButtonEnabled(row, false);
        return;
    }
    spinner->SetEnabled(reserved, false);
    const CPartItem* chosen = Parts().GetItem(slot, m_working[slot]);
    // A choice that no longer fits moves to the last item that does, not the nearest: if only 1
    // and 3 fit, both 0 and 4 become 3.
    if (!chosen || !IsAvailable(*chosen, m_working)) m_working[slot] = lastAvailable;
    spinner->SetValue(m_working[slot]);
    // An earlier call may have disabled the button when nothing fitted. A slot with fewer than two
    // items stays disabled.
    if (m_reservesCaption && count >= kFewestGearItems) SetRowButtonEnabled(row, true);
}

void CMenuStateCustomizationMenu::SetRowButtonEnabled(size_t row, bool enabled) {
    SetElementEnabled(GetRows()[row].button, enabled);
    if (enabled && row == GetCurrentRow()) HighlightRow(true);
}

void CMenuStateCustomizationMenu::ShowPreview() {
    // The manager's record changes with each preview, before anything is accepted.
    Parts().SetCurrentSkaterRecord(m_working);
    GetManager().ShowSkaterBackground(true, true);
    // Only what changed is made again.
    if (CCustomSkaterObject* preview = GetManager().GetPreviewSkater()) preview->Build(m_working);
}

}  // namespace menus
