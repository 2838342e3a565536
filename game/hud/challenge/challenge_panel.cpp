/*
 * Takes a meeting with a character through two stages: a prompt on offer (m_offering), then an
 * open dialog (m_dialogActive). OpenDialog withdraws the prompt before it opens the box, the
 * answer events close the box, and EndConversation leaves whichever stage is current. Update
 * watches the prompting character and ends the offer once he is gone or the prompt has faded. The
 * stamp at the end comes as a HUD event, which also releases the engaged character.
 */
#include "game/hud/challenge/challenge_panel.h"

#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/talkies_manager.h"
#include "game/save/save_load.h"
#include "game/speech/dialog_script.h"

namespace zb_skateboarding {
namespace {

constexpr kit::Vec2 kFromBelow{0, 16};
constexpr float kStampGrowth = 1.5f;
constexpr float kStampTilt = -0.14f;  // radians

constexpr DialogAnswer kOfferAnswers[] = {{ACTION_SKATER_STATE_CROUCH_JUMP, "Accept"},
                                          {ACTION_SKATER_STATE_KICK_FLIP, "Not now"}};
constexpr DialogAnswer kInfoAnswers[] = {{ACTION_SKATER_STATE_KICK_FLIP, "Continue"}};
constexpr DialogAnswer kCutbackAnswers[] = {{ACTION_SKATER_STATE_CROUCH_JUMP, "Continue"}};

/// Empty texts for a challenge that the menus don't know.
ChallengeInfo GetChallengeInfo(std::string_view challenge) {
    const ChallengeInfo* info = MenuOptions().FindChallengeInfo(challenge);
    return info ? *info : ChallengeInfo();
}

// Without a current tour the state is kLockInvalid, which doesn't count as locked.
bool IsLocked(std::string_view challenge) {
    const CTourData* tour = SaveLoad().GetCurrentTour();
    const LockState state = tour ? tour->GetLockState(challenge) : kLockInvalid;
    return state == kLockHidden || state == kLockNotSelectable;
}

int32_t GetEngagedCharacter() {
    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    return npc ? npc->GetCharacter() : kNoCharacter;
}

}  // namespace

CHUDChallenge::CHUDChallenge(const HudContext& context)
    : m_hud(context.hud),
      m_stampSeconds(context.settings.m_fStampTime),
      m_prompt(context.Get(kLayerChallenge, "prompt")),
      m_promptFader(m_prompt.Add<CFader>(kFromBelow)),
      m_stamp(context.Get(kLayerStamps, "stamp")),
      m_stampFader(m_stamp.Add<CFader>()),
      m_stampPopper(m_stamp.Add<CPopper>(kStampGrowth)),
      m_box(context.Get(kLayerChallenge, "dialog")) {
    m_stamp.SetAngle(kStampTilt);
}

void CHUDChallenge::Update(float seconds) {
    // Comes before the returns below, because OpenDialog withdraws the prompt: with nothing on
    // offer, the text of an open dialog would otherwise stop scrolling.
    m_box.Update(seconds);
    if (!m_offering) return;
    const OrmoPtr<CNPCBase> npc = m_promptingNPC.Lock();
    // An engaged character's dialog is on its way.
    if (npc && npc == GetEngagedNPC()) return;
    // In a trick the talk key is the grab key, so the prompt goes at once; one who rides away sees it fade, and the
    // key still talks until it has gone.
    if (npc && !npc->IsFirstPlayerFree()) m_promptFader.Vanish();
    if (npc) m_promptFader.SetShown(npc->IsTalkOpen());
    // A pointer that no longer locks means that the character has been destroyed, and the offer
    // then ends without waiting for the fade.
    if (!npc || m_promptFader.IsGone()) EndConversation();
}

void CHUDChallenge::OnEvent(const Event& event) {
    const WordPair* stamp = GetPayload<WordPair>(event);
    if (event.eventClass == CLASS_CHALLENGE) {
        OnChallengeEvent(event);
    } else if (event.Is(CLASS_HUD, kHudEndConversation)) {
        EndConversation();
    } else if (event.Is(CLASS_HUD, kHudStamp) && stamp) {
        ShowStamp(stamp->first != 0, stamp->second != 0);
        ReleaseEngagedNPC();
    }
}

void CHUDChallenge::OnChallengeEvent(const Event& event) {
    const std::string* name = GetPayload<std::string>(event);
    // A view of the payload's own string, not a copy, so it must not be kept beyond the handling
    // of this event.
    const std::string_view challenge = name ? *name : std::string_view();
    switch (event.eventType) {
        case CHALLENGE_EVENT_ISSUE:
            // An issue that comes while a dialog is open is dropped. It would set the text back to
            // its top and speak the line again.
            if (!m_dialogActive) OpenDialog(true, challenge);
            break;
        case CHALLENGE_EVENT_ACCEPT:
        case CHALLENGE_EVENT_DECLINE:
        case CHALLENGE_EVENT_DECLINE_INFOSPOT:
        case CHALLENGE_EVENT_CONTINUE: CloseDialog(); break;
        case CHALLENGE_EVENT_CUTBACK: ShowCutback(event.value != 0, challenge); break;
        default: break;
    }
}

// True from when the first player leaves the character's reach until the offer ends.
bool CHUDChallenge::IsPromptLingering() const {
    const OrmoPtr<CNPCBase> npc = m_promptingNPC.Lock();
    return m_offering && npc && !npc->IsFirstPlayerInReach();
}

void CHUDChallenge::ShowPrompt(CNPCBase* npc, bool infoSpot) {
    // Another character's prompt gives way, and his keys with it, as if it had faded.
    if (npc && m_offering && m_promptingNPC.Lock().Get() != npc) EndConversation();
    // Set after the EndConversation above, which itself calls ShowPrompt with null and would wipe
    // out the new character.
    m_promptingNPC = npc;
    m_offering = npc;
    m_promptFader.SetShown(npc);
    if (!npc) return;
    const std::string name = GetChallengeInfo(npc->GetChallengeName()).npcName;
    // An info spot says "Read" whether or not it has a name. Otherwise the name "Coach" gives
    // "Talk to Coach", and an empty one just "Talk".
    const std::string label = infoSpot ? "Read" : name.empty() ? "Talk" : "Talk to " + name;
    FitPlate(m_prompt["plate"], CKeyHint(m_prompt["hint"]).SetCentred(GetKeys(ACTION_SKATER_STATE_GRAB), label));
}

void CHUDChallenge::OpenDialog(bool talk, std::string_view challenge) {
    // Clears m_offering, so that Update stops watching the character and can't end the
    // conversation because the prompt has faded.
    ShowPrompt(nullptr, false);
    m_stampFader.Hide();
    m_dialogActive = true;

    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    const bool infoSpot = npc && npc->IsInfoSpot();
    const bool locked = !infoSpot && IsLocked(challenge);
    // Decides between the two sets of answers. An info spot, a locked challenge and an engaged
    // character without a challenge get "Continue" alone; with nobody engaged, an unlocked
    // challenge is still offered.
    const bool offered = !infoSpot && !locked && (!npc || npc->GetChallenge());
    const ChallengeInfo info = GetChallengeInfo(challenge);
    DialogLine* line =
        Env().Get<CDialogScript>().PickLineOrStandIn(GetEngagedCharacter(), locked ? "Locked" : "Issue", challenge);
    // An info spot shows a line only if that line carries a name. Without one, the text from the
    // menus stands alone.
    if (infoSpot && line && line->name.empty()) line = nullptr;

    // A line that is not this challenge's own only leads up to what the menus say about it.
    std::string text = line ? line->text : "";
    // A general line "Hey!" and the menus' text "Grind the rail" come out on two lines; with no
    // line at all, the break is left out too. A locked challenge never gets the menus' text, so
    // its box may be empty.
    if (!locked && (!line || line->name.empty())) text += (text.empty() ? "" : "\n") + NameKeys(info.text);
    m_box.Open(GetEngagedCharacter(), info.npcName, text,
               offered ? std::span(kOfferAnswers) : std::span<const DialogAnswer>(kInfoAnswers));

    // The text is up by now and the rest is speech, which an info spot doesn't have.
    if (!talk || !line || infoSpot) return;
    Env().Get<CTalkiesManager>().StopAll();
    Env().Get<CTalkiesManager>().Say(kVoiceChallenge, *line);
}

void CHUDChallenge::CloseDialog() {
    // Tests the flag and clears it in one step, so closing twice does nothing the second time, and
    // a box opened by ShowCutback is left alone.
    if (!std::exchange(m_dialogActive, false)) return;
    m_box.Close();
    Env().Get<CTalkiesManager>().StopSaying("Issue");
    Env().Get<CTalkiesManager>().StopSaying("Locked");
}

// An open dialog comes before a prompt. With neither there is nothing to leave, and no event is
// posted.
void CHUDChallenge::EndConversation() {
    if (m_dialogActive) {
        // Only an answer makes the character give the input back.
        if (const OrmoPtr<CNPCBase> npc = GetEngagedNPC()) npc->Decline(ACTION_SKATER_STATE_KICK_FLIP, {});
        CloseDialog();
    } else if (m_offering) {
        // Has to come before ShowPrompt, which forgets the character and with him the way to take
        // his keys back.
        if (const OrmoPtr<CNPCBase> npc = m_promptingNPC.Lock()) npc->RemoveActionMap();
        ShowPrompt(nullptr, false);
    } else {
        return;
    }
    PostGameEvent(m_hud, CLASS_CHALLENGE, CHALLENGE_EVENT_LEAVE_NPC);
}

// Uses the box without setting m_dialogActive, so IsDialogActive doesn't report the
// congratulations, and an event with the value 0 takes them down.
void CHUDChallenge::ShowCutback(bool on, std::string_view challenge) {
    if (!on) return m_box.Close();
    const ChallengeInfo info = GetChallengeInfo(challenge);
    m_box.Open(GetEngagedCharacter(), info.npcName, "You did it!\n" + NameKeys(info.text), kCutbackAnswers);
}

void CHUDChallenge::ShowStamp(bool shown, bool success) {
    if (!shown) return m_stampFader.Hide();
    m_stamp.SetSprite(success ? "stamp_won" : "stamp_lost");
    m_stampFader.Show(m_stampSeconds);
    m_stampPopper.Pop();
    Env().Get<CSoundManager>().PlaySound("STAMP");
}

}  // namespace zb_skateboarding
