/// The heads-up display: everything that is drawn over the game while it is played. It is a set of small widgets, which
/// read the skaters each frame and are told the rest by the events of CLASS_SKATER, CLASS_HUD and CLASS_CHALLENGE
/// (game_events.h). They drive the elements of the level's overlay layers, which must outlive the HUD.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "game/app/fwd.h"

namespace zb_skateboarding {

class CHUDChallenge;
class CHUDItemCounter;
class CHUDMusicTrack;
class CHUDTimer;
class CHUDWidget;
class CLevelIntroTexts;
struct HudSettings;

/// The two lines that tell what a challenge's items are.
using PickupLines = std::pair<std::string, std::string>;

class CHUD : public virtual IObject {
public:
    CHUD();
    ~CHUD() override;

    /// The application must already hold the overlay layers, the skaters and this HUD. False without the layers.
    bool Init();
    /// Call it while the game is paused too: the clocks that matter then stand still by themselves.
    void Update(float seconds);
    int32_t OnEvent(const Event& event);

    /// The points that the first player has landed in this level.
    int32_t GetScore() const;
    /// Seconds on the challenge timer. Still readable after the timer has stopped.
    float GetTimerElapsed() const;
    bool IsIntroShowing() const;
    /// Hides what belongs to free skating for a value of 0, and shows it for any other.
    void ShowHud(const Event& event);

    /// The keys that skip a cut scene, as the button font shows them. The two-player game ignores it.
    void SetGlyphLabel(std::string_view label);
    /// Replaces an earlier entry of that name.
    void AddPickupLine(std::string_view challenge, PickupLines lines);
    void ShowMusicTrack(std::string_view name, std::string_view title);

    /// Both are false in the two-player game, which has no challenge panel.
    bool IsChallengePromptShown() const;
    bool IsChallengeDialogActive() const;
    /// When the player then rides away, the prompt goes, CHALLENGE_EVENT_LEAVE_NPC is posted and the character's
    /// action map is removed.
    void ShowChallengePrompt(bool show, CNPCBase* npc, bool infoSpot);
    /// Opens the dialog box at once; with `talk`, the character also says its line.
    void ShowChallengeDialog(bool talk, std::string_view challenge);

protected:
    /// Adds the widgets that this kind of HUD has beyond those of every kind.
    virtual void CreateModeWidgets();

    template <class Widget, class... Args>
    Widget* AddWidget(Args&&... args) {
        auto widget = std::make_unique<Widget>(std::forward<Args>(args)...);
        Widget* added = widget.get();
        m_widgets.push_back(std::move(widget));
        return added;
    }
    /// The score, the combo, the meters and the power-up of one player, inside that player's view.
    void AddPlayerWidgets(uint32_t player);
    C2DSceneManager& GetOverlays() const { return *m_overlays; }

private:
    OrmoPtr<C2DSceneManager> m_overlays;
    std::unique_ptr<HudSettings> m_settings;
    std::vector<std::unique_ptr<CHUDWidget>> m_widgets;
    CEventSubscription m_subscription;

    // Those of the widgets that callers ask for; null where this kind of HUD has none.
    CHUDTimer* m_timer = nullptr;
    CHUDMusicTrack* m_musicTrack = nullptr;
    CHUDItemCounter* m_itemCounter = nullptr;
    CHUDChallenge* m_challengePanel = nullptr;
    CLevelIntroTexts* m_introTexts = nullptr;
};

}  // namespace zb_skateboarding
