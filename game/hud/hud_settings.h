/// What "hud.xml" and "hudarrow.xml" tune. Times are seconds.
#pragma once

namespace zb_skateboarding {

struct HudSettings {
    float m_fScoreSpinTime = 0;    ///< For the score to count up to a landed combo.
    float m_fComboHoldTime = 0;    ///< For which a combo's result stays.
    float m_fBalanceWarning = 0;   ///< The lean, 0 to 1, from which the needle turns red.
    float m_fMusicTrackTime = 0;   ///< For which a new track's title stays.
    float m_fNoticeTime = 0;       ///< For which each unlock stays.
    float m_fKeyCardTime = 0;      ///< For which the tutorial's welcome shows the keys.
    float m_fStampTime = 0;        ///< For which a challenge's verdict stays.
    float m_fDoneTrickTime = 0;    ///< For which a trick stays on the list once it is done.
    float m_fArrowTurnRate = 0;    ///< How quickly the arrow closes in on its heading, each second.
    float m_fArrowFlattening = 1;  ///< Its height as a share of its width, as if it lay on the ground.

    /// A missing file is fatal.
    void Load();
};

}  // namespace zb_skateboarding
