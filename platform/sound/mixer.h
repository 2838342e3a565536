/// The mixer adds up its voices, on a thread of its own, into 16-bit stereo at 22,050 Hz.
#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

#include "platform/sound/audio_output.h"
#include "platform/sound/channel.h"

namespace platform {

class CMixer;

/// One of the mixer's channels, held until the voice is destroyed or replaced. An empty voice does nothing and answers
/// zeros.
class CVoice {
public:
    CVoice() = default;
    CVoice(CVoice&& other) noexcept = default;
    CVoice& operator=(CVoice other) noexcept;
    ~CVoice();

    explicit operator bool() const { return m_mixer != nullptr; }

    /// Plays from the current position.
    void Start();
    /// Leaves a voice that is done alone.
    void SetPaused(bool paused);
    /// Also rewinds.
    void End();
    VoiceStatus GetStatus() const;

    /// In seconds of the sound at its own rate.
    void SetPosition(double seconds);
    double GetPosition() const;
    double GetLength() const;

    /// Frames a second; at first the sound's own.
    void SetRate(int rate);
    int GetRate() const;
    /// Both from 0 to kMaxLevel.
    void SetVolume(int volume);
    void SetPan(int pan);
    void SetLooping(bool looping);
    void SetLoopBlock(float startSeconds, float endSeconds);

private:
    friend class CMixer;

    CVoice(std::shared_ptr<CMixer> mixer, CChannel& channel) : m_mixer(std::move(mixer)), m_channel(&channel) {}

    template <class Action>
    auto Locked(Action action) const;

    std::shared_ptr<CMixer> m_mixer;
    CChannel* m_channel = nullptr;
};

class CMixer : public std::enable_shared_from_this<CMixer> {
public:
    enum VoiceKind { kSampleVoice, kStreamVoice };
    static constexpr size_t kSampleVoiceCount = 32;
    /// Channels of their own, so that effects never crowd out the music or a movie's sound.
    static constexpr size_t kStreamVoiceCount = 8;

    static std::string_view GetVersion() { return "6.1c"; }

    /// Starts mixing for the audio device or, when there is none, for nobody at the same pace.
    void OpenOutput();
    /// From now on the voices move only when `Mix` is called.
    void CloseOutput() { m_output.reset(); }
    /// The next frames of the output.
    void Mix(std::span<StereoFrame> output);

    /// A voice at the sound's start, yet to be started. Empty for a null sound, and when all of the kind are taken.
    CVoice OpenVoice(VoiceKind kind, std::shared_ptr<ISoundSource> sound);
    size_t CountFreeVoices(VoiceKind kind);

private:
    friend class CVoice;

    std::span<CChannel> GetChannels(VoiceKind kind);

    std::mutex m_lock;
    std::array<CChannel, kSampleVoiceCount + kStreamVoiceCount> m_channels;
    std::unique_ptr<CAudioOutput> m_output;  ///< Last, so that its thread ends before the channels go.
};

}  // namespace platform
