/*
 * Chooses spoken lines in answer to game events and shares them out among three voices. OnEvent
 * leads to a named talkie, a welcome or a remark; each picks a line from the dialog script and
 * passes it to Say, which queues it. StartPendingTalkies moves lines from the queue to voices that
 * are free, both straight from Say and on each Update that isn't paused. While m_paused is set,
 * lines may still be queued but none starts. The music's ducking is worked out again whenever
 * lines are started or stopped.
 */
#include "game/hud/talkies_manager.h"

#include <algorithm>

#include "engine/core/container/sequence.h"
#include "engine/core/io/text.h"
#include "engine/core/system/random.h"
#include "engine/render/animation/iexpression_anim.h"
#include "game/audio/music_manager.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/hud/hud.h"
#include "game/skater/player_skater.h"
#include "game/speech/dialog_script.h"
#include "game/speech/voice.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

/// A looping cut scene asks for its line again and again.
constexpr size_t kMostPendingTalkies = 4;

/// Up to its terminating zero.
std::string ReadTalkieName(const Event& event) {
    std::string name;
    if (const auto bytes = QueryPtr<IByteSeq>(event.object1)) name.assign(bytes->begin(), bytes->end());
    // Going through c_str() cuts the name at its first zero; an event without bytes gives an empty
    // name.
    return name.c_str();
}

OrmoPtr<IExpressionController> FindEngagedHead() {
    const auto npc = QueryPtr<CNPC>(GetEngagedNPC());
    return npc ? npc->GetTalkieHead() : nullptr;
}

}  // namespace

CTalkiesManager::CTalkiesManager()
    : m_voices{std::make_unique<CVoice>(kChallenge), std::make_unique<CVoice>(kCommentary),
               std::make_unique<CVoice>(kSkater)} {}

CTalkiesManager::~CTalkiesManager() = default;

bool CTalkiesManager::Init() {
    m_random = CreateObject<CRandom>();
    m_subscription.Subscribe({CLASS_SKATER, CLASS_CHALLENGE, CLASS_LEVEL}, this);
    return m_random;
}

void CTalkiesManager::Update(float seconds) {
    // The window resumes every sound when it regains the focus.
    if (m_paused) return PauseVoices(true);
    // The voices go first, so that the queue is matched against their state of this frame.
    for (const auto& voice : m_voices) voice->Update(seconds);
    StartPendingTalkies();
}

// Answers kEventPassed in every case, so listening never uses an event up.
int32_t CTalkiesManager::OnEvent(const Event& event) {
    // What a level has posted may still arrive after it is gone.
    if (!Env().GetSwitches().sound || !Env().GetHUD()) return kEventPassed;
    if (event.Is(CLASS_CHALLENGE, CHALLENGE_EVENT_TALKIE)) SayNamedTalkie(event);
    if (event.Is(CLASS_LEVEL, LEVEL_EVENT_WELCOME)) SayWelcome();

    // A computer skater's tricks, and what his body does, are nobody's news; either player's are. A body's event names
    // its skater.
    const CPlayerSkater* rider = FindRider(event);
    // No rider alone doesn't make an event a rival's, since events of a level or a challenge have
    // none either. It takes a landed combo or a word1 that isn't zero.
    const bool byRival = !rider && (event.Is(CLASS_SKATER, SKATER_EVENT_LAND_TRICK_COMBO) || event.word1 != 0);
    for (const SoundCondition& condition : Env().Get<CDialogScript>().GetConditions()) {
        // Several conditions may fit one event. Once one of them has made a voice speak, Remark
        // turns the others down.
        if (!byRival && event.Is(condition.eventClass, condition.eventType) && event.value >= condition.minValue) {
            Remark(condition, rider ? *rider : Env().Get<CPlayerSkater>());
        }
    }
    return kEventPassed;
}

const CPlayerSkater* CTalkiesManager::FindRider(const Event& event) {
    if (event.eventClass != CLASS_SKATER) return nullptr;
    for (const CPlayerSkater* skater : Env().FindEach<CPlayerSkater>()) {
        if (skater && IsEventOf(event, *skater)) return skater;
    }
    return nullptr;
}

void CTalkiesManager::SayNamedTalkie(const Event& event) {
    const std::string key = ReadTalkieName(event);
    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    CDialogScript& script = Env().Get<CDialogScript>();
    DialogLine* line = npc ? script.PickLineOrStandIn(npc->GetCharacter(), key, npc->GetChallengeName())
                           : script.PickLineOrStandIn(kCommentator, key, MenuOptions().GetCurrentLevelName());
    if (line) Say(line->speaker == kCommentator ? kVoiceCommentator : kVoiceChallenge, *line);
}

void CTalkiesManager::SayWelcome() {
    const std::string_view level = MenuOptions().GetCurrentLevelName();
    if (DialogLine* line = Env().Get<CDialogScript>().PickLine(kCommentator, "Welcome", level, false)) {
        Say(kVoiceCommentator, *line);
    }
}

void CTalkiesManager::Remark(const SoundCondition& condition, const CPlayerSkater& rider) {
    // A remark is only good at once, and never over somebody else.
    const VoiceChannel channel = condition.commentator ? kVoiceCommentator : kVoiceSkater;
    if (m_paused || std::ranges::any_of(m_voices, &CVoice::GetLine)) return;
    // The chance is drawn only after the pause has passed: with a pause of 10 seconds and a voice
    // silent for 6, the remark is dropped without using a random number.
    if (m_voices[channel]->GetSecondsSilent() < condition.pause || !m_random->Chance(condition.chance)) return;

    const int32_t speaker = condition.commentator ? kCommentator : GetSpeaker(rider.GetCharacter());
    if (DialogLine* line = Env().Get<CDialogScript>().PickLine(speaker, condition.key, {}, false)) Say(channel, *line);
}

void CTalkiesManager::Say(VoiceChannel channel, DialogLine& line) {
    ORMO_CHECK_MSG(channel < kVoiceCount, "voice %u of %u", channel, kVoiceCount);
    // The limit counts the waiting lines of all voices together, and a fifth is dropped without
    // notice.
    if (!Env().GetSwitches().sound || m_pending.size() >= kMostPendingTalkies) return;
    // Only the pointer is kept, so the line must stay where it is until it has been spoken or
    // dropped.
    m_pending.push_back({channel, &line});
    if (!m_paused) StartPendingTalkies();
}

void CTalkiesManager::StartPendingTalkies() {
    // Lines for one voice start in the order they came, but a busy voice doesn't hold up lines for
    // the others.
    for (auto talkie = m_pending.begin(); talkie != m_pending.end();) {
        CVoice& voice = *m_voices[talkie->channel];
        if (voice.GetLine()) {
            ++talkie;
            continue;
        }
        // Counted when the line starts and not when it is queued, so a line that is dropped while
        // waiting doesn't count as played.
        ++talkie->line->playCount;
        voice.Say(*talkie->line, talkie->channel == kVoiceChallenge ? FindEngagedHead() : nullptr);
        talkie = m_pending.erase(talkie);
    }
    DuckMusic();
}

void CTalkiesManager::DuckMusic() const {
    if (CMusicManager* music = Env().Find<CMusicManager>()) {
        music->SetDucked(IsFirstVoicePlaying() || IsSecondVoicePlaying() || IsThirdVoicePlaying());
    }
}

// Keys are compared without regard to case. A voice that falls silent here takes its next waiting
// line at the following Update.
void CTalkiesManager::StopSaying(std::string_view key) {
    std::erase_if(m_pending, [key](const PendingTalkie& talkie) { return EqualsNoCase(talkie.line->key, key); });
    for (const auto& voice : m_voices) {
        if (voice->GetLine() && EqualsNoCase(voice->GetLine()->key, key)) voice->Stop();
    }
    DuckMusic();
}

void CTalkiesManager::StopAll() {
    m_pending.clear();
    // Without this, a Say after the stop would only queue its line.
    m_paused = false;
    for (const auto& voice : m_voices) voice->Stop();
    DuckMusic();
}

// The queue is left alone, so waiting lines survive a pause and start with the first Update after
// it.
void CTalkiesManager::PauseVoices(bool paused) {
    m_paused = paused;
    for (const auto& voice : m_voices) voice->SetPaused(paused);
}

bool CTalkiesManager::IsVoicePlaying(VoiceChannel channel) const {
    ORMO_CHECK_MSG(channel < kVoiceCount, "voice %u of %u", channel, kVoiceCount);
    return m_voices[channel]->IsPlaying();
}

// The challenge voice wins when both speak. The skater's voice is never looked at, so remarks in
// it give no subtitle here.
const DialogLine* CTalkiesManager::GetSubtitledLine() const {
    if (m_paused) return nullptr;
    const DialogLine* line = m_voices[kVoiceChallenge]->GetLine();
    return line ? line : m_voices[kVoiceCommentator]->GetLine();
}

const DialogLine* CTalkiesManager::GetSpokenLine(VoiceChannel channel) const {
    ORMO_CHECK_MSG(channel < kVoiceCount, "voice %u of %u", channel, kVoiceCount);
    return m_voices[channel]->GetLine();
}

}  // namespace zb_skateboarding
