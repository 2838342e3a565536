#include "game/hud/hud_settings.h"

#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"

namespace zb_skateboarding {
namespace {

using Range = CVariableParser::Range;

/// Each long enough to be seen and short enough that the next event's display isn't kept waiting for it.
constexpr Range kShortTimes{0.05f, 10};
constexpr Range kShownTimes{0.5f, 60};

constexpr CVariableParser::Tunable<HudSettings> kHudSettings[] = {
    {"m_fScoreSpinTime", &HudSettings::m_fScoreSpinTime, kShortTimes},
    {"m_fComboHoldTime", &HudSettings::m_fComboHoldTime, kShortTimes},
    {"m_fDoneTrickTime", &HudSettings::m_fDoneTrickTime, kShortTimes},
    {"m_fMusicTrackTime", &HudSettings::m_fMusicTrackTime, kShownTimes},
    {"m_fNoticeTime", &HudSettings::m_fNoticeTime, kShownTimes},
    {"m_fKeyCardTime", &HudSettings::m_fKeyCardTime, kShownTimes},
    {"m_fStampTime", &HudSettings::m_fStampTime, kShownTimes},
    // A lean that is always red, or never, warns of nothing.
    {"m_fBalanceWarning", &HudSettings::m_fBalanceWarning, {0.1f, 0.99f}},
    {"m_fArrowTurnRate", &HudSettings::m_fArrowTurnRate, {0.1f, 100}},
    {"m_fArrowFlattening", &HudSettings::m_fArrowFlattening, {0.1f, 2}},
};

}  // namespace

void HudSettings::Load() {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    CVariableParser& variables = loader->GetVariables();
    variables.Bind(*this, kHudSettings);
    for (const char* file : {"hud.xml", "hudarrow.xml"})
        // Shipped data: a fault in it is fatal.
        (void)loader->LoadVariablesFile(Env().GetPaths().m_strXMLPath + file);
}

}  // namespace zb_skateboarding
