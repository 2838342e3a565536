/*
 * Keeps the camera distance and the control set within their enums and stores both in one section
 * of the save document. The setters drop a number that is out of range, and Load sends what it
 * reads through them, so a bad stored value leaves the current setting in place.
 */
#include "game/base/options/gameplay_options.h"

#include "game/base/data/data_loader.h"
#include "game/base/data/save_document.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kSection = "gameplay_options";

}  // namespace

void CGameplayOptions::SetCamDist(uint32_t distance) {
    if (distance < kCamDistCount) m_eCamDist = static_cast<CameraDistance>(distance);
}

void CGameplayOptions::SetControlSet(uint32_t set) {
    if (set < kControlSetCount) m_uiControlSet = static_cast<ControlSet>(set);
}

void CGameplayOptions::Save(CSaveDocument& document) const {
    document.Open(kSection);
    document.WriteUint("m_eCamDist", m_eCamDist);
    document.WriteUint("m_uiControlSet", m_uiControlSet);
    document.Close(kSection);
}

bool CGameplayOptions::Load(std::string_view document) {
    // Plain numbers take the stored values, so that the enum fields never hold an unchecked one.
    uint32_t distance = m_eCamDist;
    uint32_t set = m_uiControlSet;
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    loader->GetVariables().Bind("m_eCamDist", distance);
    loader->GetVariables().Bind("m_uiControlSet", set);
    if (!loader->LoadVariablesBuffer(document, kSection)) return false;
    SetCamDist(distance);
    SetControlSet(set);
    return true;
}

CGameplayOptions& GameplayOptions() {
    static CGameplayOptions options;
    return options;
}

}  // namespace zb_skateboarding
