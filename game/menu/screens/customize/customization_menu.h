/// The base of the editors that dress the current skater. Each works on a copy of the skater's part selections, shows
/// the skater with it after every change, writes it and saves the tour on accept, and puts the entry record back on the
/// way back. Both ways lead to the customise hub.
#pragma once

#include <span>

#include "game/menu/base/button_menu.h"
#include "game/save/custom/part_item.h"

namespace menus {

/// The part slot that row i edits, or kNoSlot.
using RowSlots = std::span<const int32_t>;

class CMenuStateCustomizationMenu : public CMenuStateButtonMenu {
public:
    /// Reads the working and entry records afresh. An index past its slot's items reads as item 0.
    void Enter(bool asScreen) override;
    /// The working record becomes the skater's, and the tour is saved.
    void ApplyChanges() override;
    /// The entry record becomes the skater's again.
    void GoTo(int32_t id) override;
    void Accept(int32_t id) override;
    /// Once every spinner exists, a part row's change goes into the working record, and then to OnPartChanged.
    void OnSpinnerChanged(CBaseSpinner& spinner, uint32_t index) override;

protected:
    /// `rows` and `slots`, of one length, are borrowed. With `reservesCaption` each part spinner gets an empty last
    /// caption, which stands in when nothing fits, and a slot with fewer than two items counts as empty.
    CMenuStateCustomizationMenu(std::string name, std::string_view scenePath, std::span<const MenuRow> rows,
                                RowSlots slots, bool reservesCaption = false);

    virtual void OnPartChanged(int32_t /*slot*/) {}

    int32_t GetSlot(size_t row) const { return m_slots[row]; }
    /// Round the ends of the slot's items.
    void ChangeSelection(int32_t slot, int32_t delta);
    /// The names of the row's items, the locked ones disabled, showing the working record's choice.
    CCaptionSpinner& FillPartSpinner(size_t row);
    /// Offers only the items that go with the rest of the working record, and makes it choose one of them.
    void UpdateAvailability(size_t row);
    /// Shows the skater, shifted, in the working record.
    void ShowPreview();
    /// OnSpinnerChanged is heard from now on.
    void SetSpinnersReady() { m_spinnersReady = true; }
    [[nodiscard]] bool AreSpinnersReady() const { return m_spinnersReady; }
    [[nodiscard]] static bool IsCustomSkaterChosen();

    SkaterSelections m_working{};
    SkaterSelections m_entry{};

private:
    void SetRowButtonEnabled(size_t row, bool enabled);

    RowSlots m_slots;
    bool m_reservesCaption;
    bool m_spinnersReady = false;
};

}  // namespace menus
