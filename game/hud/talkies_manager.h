/// Speech during play: three voices, each saying one line at a time with its subtitle. A line that has to wait for its
/// voice is queued. Nothing is said while the application's sound switch is off.
///
/// It plays the talkie that CHALLENGE_EVENT_TALKIE names, answers LEVEL_EVENT_WELCOME with the level's welcome, and
/// lets the commentator and the skater remark on events as the dialog script's sound conditions allow.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/event/event_subscription.h"
#include "game/base/fwd.h"

namespace ormo {
class IRandom;
}

namespace zb_skateboarding {

class CVoice;
struct DialogLine;
class CPlayerSkater;
struct SoundCondition;

enum VoiceChannel : uint32_t { kVoiceChallenge, kVoiceCommentator, kVoiceSkater, kVoiceCount };

class CTalkiesManager : public virtual IObject {
public:
    CTalkiesManager();
    ~CTalkiesManager() override;

    [[nodiscard]] bool Init();
    void Update(float seconds);
    int32_t OnEvent(const Event& event);

    /// Says the line as soon as the voice is free. On the challenge voice it moves the engaged character's mouth.
    void Say(VoiceChannel channel, DialogLine& line);
    /// Cuts off the lines of that key, and drops those that wait.
    void StopSaying(std::string_view key);
    void StopAll();
    void PauseVoices(bool paused);

    [[nodiscard]] bool IsVoicePlaying(VoiceChannel channel) const;
    [[nodiscard]] bool IsFirstVoicePlaying() const { return IsVoicePlaying(kVoiceChallenge); }
    [[nodiscard]] bool IsSecondVoicePlaying() const { return IsVoicePlaying(kVoiceCommentator); }
    [[nodiscard]] bool IsThirdVoicePlaying() const { return IsVoicePlaying(kVoiceSkater); }
    /// The challenge character's line, else the commentator's; null while neither speaks.
    const DialogLine* GetSubtitledLine() const;
    /// What that voice is saying; null while it is silent.
    const DialogLine* GetSpokenLine(VoiceChannel channel) const;

private:
    struct PendingTalkie {
        VoiceChannel channel;
        DialogLine* line;
    };

    void SayNamedTalkie(const Event& event);
    void SayWelcome();
    /// The player whose skater a skater's event is about; null for another event, or a computer skater's.
    static const CPlayerSkater* FindRider(const Event& event);
    /// A skater's remark is in the voice of the `rider` whose event it is.
    void Remark(const SoundCondition& condition, const CPlayerSkater& rider);
    /// Starts what waits for a free voice, and tells the music whether to duck under the voices.
    void StartPendingTalkies();
    void DuckMusic() const;

    std::array<std::unique_ptr<CVoice>, kVoiceCount> m_voices;
    std::vector<PendingTalkie> m_pending;
    bool m_paused = false;
    /// Not the engine's: how long a clip plays differs from run to run, and must not change a recorded game's draws.
    OrmoPtr<IRandom> m_random;
    CEventSubscription m_subscription;
};

}  // namespace zb_skateboarding
