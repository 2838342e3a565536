#include "game/hud/hud_settings.h"

#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {

void HudSettings::Load() {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
    variables.Bind("m_fScoreSpinTime", m_fScoreSpinTime);
    variables.Bind("m_fComboHoldTime", m_fComboHoldTime);
    variables.Bind("m_fBalanceWarning", m_fBalanceWarning);
    variables.Bind("m_fMusicTrackTime", m_fMusicTrackTime);
    variables.Bind("m_fNoticeTime", m_fNoticeTime);
    variables.Bind("m_fKeyCardTime", m_fKeyCardTime);
    variables.Bind("m_fStampTime", m_fStampTime);
    variables.Bind("m_fDoneTrickTime", m_fDoneTrickTime);
    variables.Bind("m_fArrowTurnRate", m_fArrowTurnRate);
    variables.Bind("m_fArrowFlattening", m_fArrowFlattening);
    for (const char* file : {"hud.xml", "hudarrow.xml"})
        // Shipped data: a fault in it is fatal.
        (void)loader->LoadVariablesFile(Env().GetPaths().m_strXMLPath + file);
}

}  // namespace zb_skateboarding
