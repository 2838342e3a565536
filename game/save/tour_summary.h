/// What the global document knows of one tour slot, so that the menus can list the tours without loading them.
#pragma once

#include <cstdint>
#include <string>

#include "game/base/data/saveable.h"

namespace zb_skateboarding {

class CTourSummary : public ISaveable {
public:
    /// A free slot, dated today.
    explicit CTourSummary(int32_t slot);

    [[nodiscard]] bool IsInUse() const { return m_bInUse; }
    const std::string& GetTourName() const { return m_strTourName; }
    /// The day of the last save, as MM/DD/YY.
    const std::string& GetDate() const { return m_strDate; }
    uint32_t GetCompletedChallenges() const { return m_uiCompletedChallenges; }

    void SetDateToday();
    void SetDate(std::string_view date) { m_strDate = date; }
    void SetCompletedChallenges(uint32_t count) { m_uiCompletedChallenges = count; }
    /// Gives the slot to a new tour.
    void Take(std::string_view tourName);
    /// Takes over the tour of another slot, which becomes free.
    void TakeFrom(CTourSummary& source);
    /// The date stays.
    void Clear();

    void Save(CSaveDocument& document) const override;
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    std::string GetElementName() const { return "tour_summary_" + std::to_string(m_slot); }

    int32_t m_slot;
    bool m_bInUse = false;
    std::string m_strTourName;
    std::string m_strDate;
    uint32_t m_uiCompletedChallenges = 0;
};

}  // namespace zb_skateboarding
