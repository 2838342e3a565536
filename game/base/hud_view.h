/// What the challenges and the level's characters may ask of the HUD, without seeing the HUD itself. The HUD
/// implements it, and `IGameEnv::GetHUD` finds the level's.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class IHud {
public:
    /// The points that the first player has landed in this level.
    virtual int32_t GetScore() const = 0;
    /// Seconds on the challenge timer. Still readable after the timer has stopped.
    virtual float GetTimerElapsed() const = 0;
    [[nodiscard]] virtual bool IsIntroShowing() const = 0;

    /// Both are false in the two-player game, which has no challenge panel. The prompt counts as shown for as long as
    /// it can be seen, also while it fades.
    [[nodiscard]] virtual bool IsChallengePromptShown() const = 0;
    /// The prompt shows for a character whose ring the first player has left, and only lingers: one in whose ring he
    /// now is takes its place (ShowChallengePrompt).
    [[nodiscard]] virtual bool IsChallengePromptLingering() const = 0;
    [[nodiscard]] virtual bool IsChallengeDialogActive() const = 0;
    /// `npc` is the character who offers the challenge, a level object of the challenges. When the player then rides
    /// away and the character's talk has closed, the prompt fades; once it has gone, CHALLENGE_EVENT_LEAVE_NPC is
    /// posted and the character's action map is removed.
    virtual void ShowChallengePrompt(bool show, IObject* npc, bool infoSpot) = 0;
    /// Opens the dialog box at once; with `talk`, the character also says its line.
    virtual void ShowChallengeDialog(bool talk, std::string_view challenge) = 0;

protected:
    ~IHud() = default;
};

}  // namespace zb_skateboarding
