/// The HUD's side of meeting a character: the prompt to talk, the dialog, the congratulations of a cut-back, and the
/// stamp at the challenge's end, with which the application lets go of the character.
#pragma once

#include <optional>

#include "game/hud/challenge/dialog_box.h"

namespace zb_skateboarding {

class CNPCBase;

class CHUDChallenge : public CHUDWidget {
public:
    explicit CHUDChallenge(const HudContext& context);
    void Update(float seconds) override;
    void OnEvent(const Event& event) override;

    /// Null hides it. The prompt fades while the character's talk is closed and comes back when it opens again; the
    /// character keeps the talk key until the prompt has gone.
    void ShowPrompt(CNPCBase* npc, bool infoSpot);
    /// Also while it fades: as long as a player can see it.
    [[nodiscard]] bool IsPromptShown() const { return m_offering; }
    /// For a character whose ring the first player has left.
    [[nodiscard]] bool IsPromptLingering() const;
    /// For the engaged character. With `talk` it says its line too.
    void OpenDialog(bool talk, std::string_view challenge);
    [[nodiscard]] bool IsDialogActive() const { return m_dialogActive; }

private:
    void OnChallengeEvent(const Event& event);
    void CloseDialog();
    void EndConversation();
    void ShowCutback(bool on, std::string_view challenge);
    void ShowStamp(bool shown, bool success);

    const IObject& m_hud;
    const float m_stampSeconds;
    COverlayElement& m_prompt;
    CFader& m_promptFader;
    COverlayElement& m_stamp;
    CFader& m_stampFader;
    CPopper& m_stampPopper;
    CDialogBox m_box;

    OrmoWeakPtr<CNPCBase> m_promptingNPC;
    bool m_offering = false;
    bool m_dialogActive = false;
};

}  // namespace zb_skateboarding
