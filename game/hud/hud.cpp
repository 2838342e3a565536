/*
 * Builds the HUD's widgets, then passes each frame and each event on to them. Init must come
 * first: it loads the settings, fills the list of widgets and keeps pointers to the few that
 * outside callers ask about. From then on Update and OnEvent walk that list in the order in which
 * the widgets were added. The remaining methods forward a question or an order to one of the kept
 * widgets. The challenge panel is optional, so the calls that concern it do nothing, or answer
 * false, without one.
 */
#include "game/hud/hud.h"

#include <utility>

#include "game/audio/music_manager.h"
#include "game/base/game_env.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/challenge/challenge_panel.h"
#include "game/hud/challenge/goal_displays.h"
#include "game/hud/challenge/timer.h"
#include "game/hud/challenge/trick_list.h"
#include "game/hud/widgets/meters.h"
#include "game/hud/widgets/notices.h"
#include "game/hud/widgets/score.h"
#include "game/hud/widgets/tallies.h"
#include "game/hud/widgets/welcome.h"
#include "game/skater/player_skater.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

CHUD::CHUD() = default;
// Defined here, where CHUDWidget is a complete type that unique_ptr can delete. Members go in
// reverse order of declaration: first the subscription, then the widgets, and only then the
// settings and overlays that the widgets refer to.
CHUD::~CHUD() = default;

bool CHUD::Init(OrmoPtr<C2DSceneManager> overlays) {
    IGameEnv& env = Env();
    ORMO_CHECK_MSG(env.GetHUD() == this, "the application does not hold this HUD yet");
    // CreatePlayerWidgets hands each skater by reference to that player's widgets, so all of them
    // must exist by now.
    for (uint32_t player = 0; player < env.GetPlayerCount(); ++player)
        ORMO_CHECK_MSG(env.Find<CPlayerSkater>(player), "the application holds no skater for player %u yet", player);
    m_overlays = std::move(overlays);
    if (!m_overlays) return false;
    // Comes before any widget is made, because the context refers to these settings and a
    // constructor may already read them.
    m_settings.Load();
    // A track that began before the level's HUD is not named.
    if (const CMusicManager* music = env.Find<CMusicManager>()) m_uiTrackStartsShown = music->GetTrackStarts();

    // The context is a local. A widget may keep the references inside it, but not a reference to
    // the context itself.
    const HudContext context{*this, m_settings, *m_overlays};
    for (uint32_t player = 0; player < env.GetPlayerCount(); ++player) CreatePlayerWidgets(context, player);
    m_timer = AddWidget<CHUDTimer>(context);
    m_intro = AddWidget<CHUDIntro>(context);
    CreateHeardWidgets(context);
    m_itemCounter = AddWidget<CHUDItemCounter>(context);
    // Virtual, and therefore called from here and not from the constructor, where an override
    // would not be reached.
    CreateModeWidgets(context);
    ShowPlayerLayers(true);

    // Follows the creation of the widgets, so that the first event finds the list complete.
    m_subscription.Subscribe({CLASS_SKATER, CLASS_HUD, CLASS_CHALLENGE, CLASS_LEVEL}, this);
    // Lines are added through m_itemCounter, which exists by now.
    return LoadPickupLines(env.GetPaths().m_strXMLPath + "pickups.xml");
}

void CHUD::CreatePlayerWidgets(const HudContext& context, uint32_t player) {
    CPlayerSkater& skater = Env().Get<CPlayerSkater>(player);
    AddWidget<CHUDScore>(context, skater);
    AddWidget<CHUDCombo>(context, skater);
    AddWidget<CHUDPerfectLanding>(context, skater);
    AddWidget<CHUDJuiceMeter>(context, skater);
    AddWidget<CHUDOllieMeter>(context, skater);
    AddWidget<CHUDBalanceMeter>(context, skater);
    AddWidget<CHUDPowerUp>(context, skater);
    AddWidget<CHUDArrow>(context, skater);
}

void CHUD::CreateHeardWidgets(const HudContext& context) {
    const uint32_t players = Env().GetPlayerCount();
    if (players == 1) {
        m_musicTracks.push_back(AddWidget<CHUDMusicTrack>(context, context.Get(kLayerNotices, "music")));
        AddWidget<CHUDSubtitles>(context, context.Get(kLayerSubtitles, "subtitle"));
        return;
    }
    // The elements for the whole screen would otherwise stay as the level's data left them, beside
    // the copies in each player's view.
    context.Get(kLayerNotices, "music").SetVisible(false);
    context.Get(kLayerSubtitles, "subtitle").SetVisible(false);
    for (uint32_t player = 0; player < players; ++player) {
        m_musicTracks.push_back(AddWidget<CHUDMusicTrack>(context, context.GetOfPlayer(player, "music")));
        AddWidget<CHUDSubtitles>(context, context.GetOfPlayer(player, "subtitle"));
    }
}

void CHUD::CreateModeWidgets(const HudContext& context) {
    // CMultiplayerHUD replaces this method without calling it, which leaves m_challengePanel null
    // there.
    m_challengePanel = AddWidget<CHUDChallenge>(context);
    AddWidget<CHUDTrickList>(context);
    AddWidget<CHUDScoreTarget>(context, Env().Get<CPlayerSkater>().GetScore());
    AddWidget<CHUDStreetLight>(context);
    AddWidget<CHUDTallies>(context);
    AddWidget<CHUDNotices>(context);
    AddWidget<CHUDKeyCard>(context);
}

void CHUD::Update(float seconds) {
    // Runs ahead of the widgets, so that a new title is already set when they update in this
    // frame.
    ShowNewMusicTrack();
    // A widget must not cause another to be added from its Update or OnEvent, as growing the
    // vector would invalidate this loop.
    for (const auto& widget : m_widgets) widget->Update(seconds);
}

void CHUD::ShowNewMusicTrack() {
    const CMusicManager* music = Env().Find<CMusicManager>();
    // Compares counts of starts and not names, so a track that starts again is named again. If two
    // start between frames, only the current one is named.
    if (!music || music->GetTrackStarts() == m_uiTrackStartsShown) return;
    m_uiTrackStartsShown = music->GetTrackStarts();
    ShowMusicTrack(music->GetTrackName(), music->GetTrackTitle());
}

int32_t CHUD::OnEvent(const Event& event) {
    // The layers and every OnShowHud are dealt with before the widgets receive the same event
    // through OnEvent.
    if (event.Is(CLASS_HUD, kHudShow)) ShowHud(event);
    for (const auto& widget : m_widgets) widget->OnEvent(event);
    return kEventPassed;
}

void CHUD::ShowHud(const Event& event) {
    const bool shown = event.value != 0;
    ShowPlayerLayers(shown);
    for (const auto& widget : m_widgets) widget->OnShowHud(shown);
}

void CHUD::ShowPlayerLayers(bool shown) {
    m_overlays->GetLayer(kLayerPlayer1).SetVisible(shown);
    // The second view stays hidden with one player, even when the HUD is shown.
    m_overlays->GetLayer(kLayerPlayer2).SetVisible(shown && Env().GetPlayerCount() > 1);
}

int32_t CHUD::GetScore() const {
    return static_cast<int32_t>(Env().Get<CPlayerSkater>().GetScore().GetTotal());
}

float CHUD::GetTimerElapsed() const {
    return m_timer->GetElapsed();
}

bool CHUD::IsIntroShowing() const {
    return m_intro->IsShowing();
}

void CHUD::SetGlyphLabel(std::string_view label) {
    m_intro->SetSkipKey(label);
}

bool CHUD::AddPickupLine(std::string_view challenge, PickupLines lines) {
    return m_itemCounter->AddLines(challenge, std::move(lines));
}

void CHUD::ShowMusicTrack(std::string_view name, std::string_view title) {
    for (CHUDMusicTrack* track : m_musicTracks) track->Show(name, title);
}

bool CHUD::IsChallengePromptShown() const {
    return m_challengePanel && m_challengePanel->IsPromptShown();
}

bool CHUD::IsChallengePromptLingering() const {
    return m_challengePanel && m_challengePanel->IsPromptLingering();
}

bool CHUD::IsChallengeDialogActive() const {
    return m_challengePanel && m_challengePanel->IsDialogActive();
}

void CHUD::ShowChallengePrompt(bool show, IObject* npc, bool infoSpot) {
    if (m_challengePanel)
        m_challengePanel->ShowPrompt(show && npc ? npc->QueryInterface<CNPCBase>() : nullptr, infoSpot);
}

void CHUD::ShowChallengeDialog(bool talk, std::string_view challenge) {
    if (m_challengePanel) m_challengePanel->OpenDialog(talk, challenge);
}

}  // namespace zb_skateboarding
