/// The list of saved tours, seven at a time. Choosing one loads it or, in the manager's delete mode, deletes it.
#pragma once

#include <optional>
#include <vector>

#include "game/menu/base/game_screen.h"
#include "game/menu/base/row_window.h"
#include "game/save/storage/idata_saver.h"

namespace menus {

class CMenuStateTourContinue : public CSkateboardingMenuBase {
public:
    CMenuStateTourContinue();

    void Enter(bool asScreen) override;
    void Update(float seconds) override;
    void GoTo(int32_t id) override;
    void OnButtonPressed(std::string_view name) override;
    void OnRolloverOn(const Rollover& rollover) override;

private:
    enum class Job { kNone, kListing, kDeleteRequested, kDeleting };

    void OnUp() override;
    void OnDown() override;
    void OnAccept() override { ActivateRow(m_focusedRow); }
    /// A window's worth of rows further on, or back; the focus stays on its row.
    bool OnPage(int32_t direction) override;

    /// The rows that can be reached: up to the last slot in use, even across a gap.
    int32_t CountRows() const;
    [[nodiscard]] bool IsDeleting() const { return m_job == Job::kDeleteRequested || m_job == Job::kDeleting; }
    void Scroll(int32_t delta);
    void RefreshRows();
    void ActivateRow(int32_t row);
    void LoadSlot(int32_t slot);
    void StartListing();
    void FinishDeletion();

    std::vector<SavedFile> m_files;
    int32_t m_deleteSlot = 0;
    CRowWindow m_rows;  ///< On the slots.
    int32_t m_focusedRow = 0;
    Job m_job = Job::kNone;
    /// Loaded in the next update rather than by the click itself, which a question from the saver would interrupt.
    std::optional<int32_t> m_slotToLoad;
};

}  // namespace menus
