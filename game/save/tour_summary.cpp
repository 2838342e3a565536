/*
 * Keeps one tour slot's entry for the global document: whether it is in use, and the tour's name,
 * date and count of completed challenges. Save and Load agree on an element name made from the
 * slot number and on the member names inside it, so a change to either name has to be made in
 * both. Slot 2, for example, goes under "tour_summary_2".
 */
#include "game/save/tour_summary.h"

#include <climits>

#include "game/base/data/data_loader.h"
#include "game/base/data/save_document.h"

namespace zb_skateboarding {

CTourSummary::CTourSummary(int32_t slot) : ISaveable(kScopeGlobal), m_slot(slot) {
    Clear();
    SetDateToday();
}

void CTourSummary::SetDateToday() {
    m_strDate = FormatToday();
}

// The date is left as it was; a caller that wants a new one sets it separately.
void CTourSummary::Take(std::string_view tourName) {
    m_bInUse = true;
    m_strTourName = tourName;
    m_uiCompletedChallenges = 0;
}

void CTourSummary::TakeFrom(CTourSummary& source) {
    // The assignment copies the slot number too. Without putting the old one back, two summaries
    // would be saved under the same element name.
    const int32_t slot = m_slot;
    *this = source;
    m_slot = slot;
    source.Clear();
}

void CTourSummary::Clear() {
    m_bInUse = false;
    m_strTourName = "Default Tour";
    m_uiCompletedChallenges = 0;
}

void CTourSummary::Save(CSaveDocument& document) const {
    document.Open(GetElementName());
    document.WriteBool("m_bInUse", m_bInUse, CSaveDocument::kSpaced);
    // A free slot writes its flag alone, so its placeholder name and old date stay out of the
    // document.
    if (m_bInUse) {
        document.WriteString("m_strTourName", m_strTourName);
        document.WriteString("m_strDate", m_strDate);
        document.WriteUint("m_uiCompletedChallenges", m_uiCompletedChallenges);
    }
    document.Close(GetElementName());
}

bool CTourSummary::Load(std::string_view document) {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
    variables.Bind("m_bInUse", m_bInUse);
    variables.Bind("m_strTourName", m_strTourName);
    variables.Bind("m_strDate", m_strDate);
    // A count is never negative.
    variables.Bind("m_uiCompletedChallenges", m_uiCompletedChallenges, {0, static_cast<float>(UINT32_MAX)});
    return loader->LoadVariablesBuffer(document, GetElementName());
}

}  // namespace zb_skateboarding
