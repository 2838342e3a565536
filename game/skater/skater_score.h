/// One skater's combo, score and juice.
///
/// A combo is worth the sum of its tricks' points times their number, and only once it is landed. A trick is worth less
/// each time it returns within a combo. Points also fill the juice; a full meter allows the skater's unique tricks.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/data/trick_ids.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

struct TrickRecord {
    int32_t trick = kNoTrick;
    float spin = 0;  ///< Degrees, in half turns.
    int32_t skitchLoops = 0;
    int32_t grindLoops = 0;
    std::vector<std::string> grindLines;
    std::vector<std::string> skitchObjects;
    std::string name;  ///< As the HUD shows it, without the spin.
    float points = 0;
};

/// Posts the CLASS_SKATER events of tricks, combos and juice, with the skater's identity as their device:
///   SKATER_EVENT_START_TRICK_COMBO   before a combo's first trick
///   SKATER_EVENT_START_TRICK         value: the trick; payload: its name
///   SKATER_EVENT_LAND_TRICK          value: the trick; for each trick of a landed combo
///   SKATER_EVENT_LAND_TRICK_COMBO    value: the points won, 0 for a combo that ended in a fall
///   SKATER_EVENT_JUICE_CHANGE        value: GetJuice(), when the meter fills up or stops being full
class CSkaterScore {
public:
    explicit CSkaterScore(const IObject& skater) : m_skater(skater) {}

    /// Opens a combo when none runs. A gap brings its own name and points; a trick's come from the tables.
    TrickRecord& AddTrick(int32_t trick, std::string_view name = {}, float points = 0);
    /// Null when no combo runs.
    TrickRecord* GetLastRecord() { return m_combo.empty() ? nullptr : &m_combo.back(); }
    /// Pays the newest trick's bonus for having been held `seconds` longer.
    void HoldTrick(float seconds);
    void AddHalfTurn();
    /// Marks the combo as one that will not be landed, and spills the juice.
    void BreakCombo();
    /// Ends the combo, and answers the points won.
    uint32_t CloseCombo();
    /// Leaks the juice while no combo runs.
    void Update(float seconds);

    std::span<const TrickRecord> GetComboTricks() const { return m_combo; }
    int32_t GetLastComboTrick() const { return m_combo.empty() ? kNoTrick : m_combo.back().trick; }
    [[nodiscard]] bool IsComboClosed() const { return m_combo.empty(); }
    /// Whether the running combo, or else the last one, has been free of falls.
    [[nodiscard]] bool IsComboIntact() const { return m_intact; }
    uint32_t GetComboPoints() const;
    /// Plain ollies don't count, but it is at least 1.
    uint32_t GetMultiplier() const;
    uint32_t GetTotal() const { return m_total; }

    /// 0 to 1, and 1.2 while juiced up.
    float GetJuice() const;
    [[nodiscard]] bool IsJuiced() const { return m_juiced; }
    /// While on, the meter stays full.
    void SetJuiceUp(bool on);
    void FillJuice();

private:
    void AddPoints(float points);
    void SetJuice(float juice);

    const IObject& m_skater;
    std::vector<TrickRecord> m_combo;
    bool m_intact = true;
    uint32_t m_total = 0;
    float m_juice = 0;
    bool m_juiced = false;
    bool m_juiceUp = false;
};

}  // namespace zb_skateboarding
