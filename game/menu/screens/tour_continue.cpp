/*
 * Shows the tour slots through a window of seven rows and loads or deletes the chosen one.
 * Choosing a row only records the wish, in m_slotToLoad or m_job, and Update carries it out. The
 * saver works in the background and is polled, so m_job tells which operation this screen is
 * waiting for. A deletion goes from requested to deleting, then closes up the slots and starts a
 * new listing. Whatever moves the window, the focus or the slots ends in RefreshRows, which fills
 * the rows again from the tour summaries.
 */
#include "game/menu/screens/tour_continue.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/base/game_env.h"
#include "game/menu/base/menu_titles.h"
#include "game/menu/base/numbered_elements.h"
#include "game/menu/layers/toolbar.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/save_load.h"

namespace menus {
namespace {

constexpr int32_t kRowCount = 7;

constexpr NumberedElements kRowButtons{"TEAM_NAME", "_BUTTON", kRowCount};

void CloseUpSlots() {
    CSaveLoad& saves = SaveLoad();
    int32_t freeSlot = 0;
    for (int32_t slot = 0; slot < kTourSlotCount; ++slot) {
        // With slots 0, 2 and 3 in use, 0 stays, 2 goes to 1 and 3 to 2, so the order is kept. The
        // free slot never runs ahead of the one being looked at, so no tour still to be visited is
        // overwritten.
        if (saves.GetTourSummary(slot).IsInUse()) saves.MoveTourSlot(freeSlot++, slot);
    }
}

}  // namespace

CMenuStateTourContinue::CMenuStateTourContinue()
    : CSkateboardingMenuBase("TourContinueMenu", "menus/Tourcontinue/Tourcontinue.osf",
                             kSwooshWide | kHideAccept | kBackIsCancel),
      m_rows(kRowCount) {
    AddWheelList({"BTN_SCROLL_U", "BTN_SCROLL_D", "TEAM_NAME1_BUTTON", "TEAM_NAME7_BUTTON"});
}

void CMenuStateTourContinue::Enter(bool asScreen) {
    CSkateboardingMenuBase::Enter(asScreen);
    if (GetManager().GetMenuMode() == kMenuModeDelete)
        GetManager().GetToolbar()->SetTitle(true, GetMenuTitleFrame(kTitleTourDelete));
    m_rows.Reset();
    m_focusedRow = 0;
    m_slotToLoad.reset();
    StartListing();
}

void CMenuStateTourContinue::StartListing() {
    m_files.clear();
    SaveLoad().GetDataSaver()->List(m_files, kStoreTour);
    m_job = Job::kListing;
    // Shows what the summaries hold already; Update refreshes again when the listing is done.
    RefreshRows();
}

void CMenuStateTourContinue::Update(float seconds) {
    CSkateboardingMenuBase::Update(seconds);
    // The wish is emptied before the load, so a load that fails is not tried again in each update.
    if (const std::optional<int32_t> slot = std::exchange(m_slotToLoad, std::nullopt)) LoadSlot(*slot);
    // Another operation has the saver now, and its caller polls it.
    if (m_job == Job::kNone || GetManager().IsWaitingForSaver()) return;
    if (m_job == Job::kDeleteRequested) {
        // The deletion starts only here, once the saver is free, and is polled from the next
        // update on.
        m_job = Job::kDeleting;
        return SaveLoad().DeleteTourFile(m_deleteSlot);
    }
    const PollResult result = SaveLoad().GetDataSaver()->Poll();
    if (result == kPollBusy) return;
    // The job is cleared before FinishDeletion, which starts a listing and sets it anew; clearing
    // it afterwards would leave that listing unpolled.
    if (std::exchange(m_job, Job::kNone) == Job::kDeleting && result == kPollSucceeded) FinishDeletion();
    RefreshRows();
}

void CMenuStateTourContinue::FinishDeletion() {
    // The slot is one of the list's.
    (void)SaveLoad().ClearTourSlot(m_deleteSlot);
    CloseUpSlots();
    // A failed write is the save dialogs' to tell.
    (void)SaveLoad().SaveGlobalData();
    StartListing();
}

void CMenuStateTourContinue::GoTo(int32_t id) {
    // Leaving is refused during a deletion, as it is this screen's Update that polls the result
    // and then clears the slot.
    if (!IsDeleting()) CSkateboardingMenuBase::GoTo(id);
}

int32_t CMenuStateTourContinue::CountRows() const {
    // Counts down from the last slot and stops at one in use, but never below the number of files
    // listed. If slot 4 is the last in use and two files were found, the count is 5; with six
    // files it is 6.
    int32_t count = kTourSlotCount;
    while (count > std::ssize(m_files) && !SaveLoad().GetTourSummary(count - 1).IsInUse()) --count;
    return count;
}

void CMenuStateTourContinue::RefreshRows() {
    const int32_t count = CountRows();
    m_rows.Fit(count);
    // The inner clamp gives the last row that may hold the focus: none counted gives row 0, three
    // give row 2, twelve give row 6.
    m_focusedRow = std::clamp(m_focusedRow, 0, std::clamp(count, 1, kRowCount) - 1);
    for (int32_t row = 0; row < kRowCount; ++row) {
        const CTourSummary& tour = SaveLoad().GetTourSummary(m_rows.GetFirst() + row);
        const bool used = tour.IsInUse();
        const std::string number = std::to_string(row + 1);
        SetElementCaption("TEAM_NAME" + number, used ? tour.GetTourName() : "- EMPTY -");
        SetElementCaption("CHALLENGES" + number, used ? Format("%u DONE", tour.GetCompletedChallenges()) : "--");
        SetElementCaption("DATE" + number, used ? tour.GetDate() : "");
        SetElementEnabled(kRowButtons.GetName(row), used);
        if (used && row == m_focusedRow) SetElementFrame(kRowButtons.GetName(row), kGuiHighlighted);
    }
    // With nine rows and the window at 0, only down is enabled (0 + 7 < 9); at 2, only up.
    SetElementEnabled("BTN_SCROLL_U", m_rows.GetFirst() > 0);
    SetElementEnabled("BTN_SCROLL_D", m_rows.GetFirst() + kRowCount < count);
}

void CMenuStateTourContinue::OnUp() {
    // The focus moves inside the window first, and the window scrolls only when the focus is at
    // its edge.
    m_focusedRow > 0 ? void(--m_focusedRow) : void(m_rows.Scroll(-1, CountRows()));
    RefreshRows();
}

void CMenuStateTourContinue::OnDown() {
    // In a short list the focus may step past the last row here; RefreshRows brings it back.
    m_focusedRow < kRowCount - 1 ? void(++m_focusedRow) : void(m_rows.Scroll(1, CountRows()));
    RefreshRows();
}

void CMenuStateTourContinue::Scroll(int32_t delta) {
    m_rows.Scroll(delta, CountRows());
    RefreshRows();
}

bool CMenuStateTourContinue::OnPage(int32_t direction) {
    // At that end already, the light goes to the row at the end, so that the first and the last can be reached.
    if (!m_rows.ScrollPage(direction, CountRows())) m_focusedRow = direction > 0 ? kRowCount - 1 : 0;
    RefreshRows();
    return true;
}

void CMenuStateTourContinue::OnRolloverOn(const Rollover& rollover) {
    CSkateboardingMenuBase::OnRolloverOn(rollover);
    const std::optional<int32_t> row = kRowButtons.Find(rollover.element.GetName());
    if (!row) return;
    m_focusedRow = *row;
    RefreshRows();
}

void CMenuStateTourContinue::OnButtonPressed(std::string_view name) {
    if (const auto row = kRowButtons.Find(name)) ActivateRow(*row);
    if (name == "BTN_SCROLL_U") Scroll(-1);
    if (name == "BTN_SCROLL_D") Scroll(1);
}

void CMenuStateTourContinue::ActivateRow(int32_t row) {
    const int32_t slot = m_rows.GetFirst() + row;
    // Ignoring choices during a deletion also keeps m_deleteSlot unchanged until FinishDeletion
    // has used it.
    if (IsDeleting() || !SaveLoad().GetTourSummary(slot).IsInUse()) return;
    if (GetManager().GetMenuMode() == kMenuModeDelete) {
        m_deleteSlot = slot;
        m_job = Job::kDeleteRequested;
    } else {
        m_slotToLoad = slot;
    }
}

void CMenuStateTourContinue::LoadSlot(int32_t slot) {
    // After a failed load no target is set and the selected skater stays as he was.
    if (!SaveLoad().LoadTour(slot, false)) return;
    Env().Get<CCustomSkaterManager>().SelectSkater(0, SaveLoad().GetCurrentTour()->GetCurrentSkater());
    SetTarget(kScreenTourHome);
}

}  // namespace menus
