/// The heads-up display: everything that is drawn over the game while it is played. It is a set of small widgets, which
/// read the skaters each frame and are told the rest by the game's events (game_events.h). They drive the elements of
/// the level's overlay layers.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "game/base/fwd.h"
#include "game/base/hud_view.h"
#include "game/hud/hud_settings.h"

namespace zb_skateboarding {

class C2DSceneManager;
class CHUDChallenge;
class CHUDIntro;
class CHUDItemCounter;
class CHUDMusicTrack;
class CHUDTimer;
class CHUDWidget;
struct HudContext;

/// The two lines that tell what a challenge's items are.
/// What the item counter shows for a challenge: the two lines under the count, and the picture beside it.
struct PickupLines {
    std::string first;
    std::string second;
    std::string icon;  ///< Of the HUD's pictures: what the challenge counts, as the world shows it.
};

class CHUD : public virtual IObject, public IHud {
public:
    CHUD();
    ~CHUD() override;

    /// Drives the level's `overlays`, which must outlive it. The application must already hold the skaters and this
    /// HUD. False without overlays.
    [[nodiscard]] bool Init(OrmoPtr<C2DSceneManager> overlays);
    /// Call it while the game is paused too: the clocks that matter then stand still by themselves.
    void Update(float seconds);
    int32_t OnEvent(const Event& event);

    const HudSettings& GetSettings() const { return m_settings; }
    int32_t GetScore() const override;
    float GetTimerElapsed() const override;
    [[nodiscard]] bool IsIntroShowing() const override;
    /// Hides what belongs to free skating for a value of 0, and shows it for any other.
    void ShowHud(const Event& event);

    /// The key that skips the level's intro, as the button font shows it. The two-player game ignores it.
    virtual void SetGlyphLabel(std::string_view label);
    /// Replaces an earlier entry of that name. False, taking nothing, when the icon names no picture of the HUD.
    [[nodiscard]] bool AddPickupLine(std::string_view challenge, PickupLines lines);
    void ShowMusicTrack(std::string_view name, std::string_view title);

    [[nodiscard]] bool IsChallengePromptShown() const override;
    [[nodiscard]] bool IsChallengePromptLingering() const override;
    [[nodiscard]] bool IsChallengeDialogActive() const override;
    void ShowChallengePrompt(bool show, IObject* npc, bool infoSpot) override;
    void ShowChallengeDialog(bool talk, std::string_view challenge) override;

protected:
    /// Adds the widgets that this kind of HUD has beyond those of every kind.
    virtual void CreateModeWidgets(const HudContext& context);

    template <class Widget, class... Args>
    Widget* AddWidget(Args&&... args) {
        m_widgets.push_back(std::make_unique<Widget>(std::forward<Args>(args)...));
        return static_cast<Widget*>(m_widgets.back().get());
    }

private:
    void CreatePlayerWidgets(const HudContext& context, uint32_t player);
    /// What both players hear is told in each player's view of the two-player game, and over the whole screen else.
    void CreateHeardWidgets(const HudContext& context);
    /// Adds the "pickup_line" elements of a file such as "pickups.xml".
    [[nodiscard]] bool LoadPickupLines(std::string_view fileName);
    /// Names the music's track once each time that a new one starts.
    void ShowNewMusicTrack();
    void ShowPlayerLayers(bool shown);

    OrmoPtr<C2DSceneManager> m_overlays;
    HudSettings m_settings;
    std::vector<std::unique_ptr<CHUDWidget>> m_widgets;
    CEventSubscription m_subscription;

    // Those of the widgets that callers ask for. Only the challenge panel may be missing.
    CHUDTimer* m_timer = nullptr;
    CHUDIntro* m_intro = nullptr;
    /// One for each view in which the song is named.
    std::vector<CHUDMusicTrack*> m_musicTracks;
    uint32_t m_uiTrackStartsShown = 0;
    CHUDItemCounter* m_itemCounter = nullptr;
    CHUDChallenge* m_challengePanel = nullptr;
};

}  // namespace zb_skateboarding
