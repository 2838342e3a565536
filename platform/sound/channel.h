/// One sound on its way into the mix: resampled, scaled, panned and looped. The mixer's lock guards it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/sound/sound_source.h"

namespace platform {

constexpr int kMixRate = 22050;  ///< Frames a second.
/// Volumes run from 0 to this, and so do pans, from left to right.
constexpr int kMaxLevel = 127;
constexpr int kCentrePan = 63;

enum class VoiceStatus { kDone, kPlaying, kPaused };

/// A frame on the scale of 16 bits, with room above it.
struct MixFrame {
    float left = 0;
    float right = 0;
};

struct VoiceSettings {
    int rate = 0;  ///< Frames of the source a second.
    int volume = kMaxLevel;
    int pan = kCentrePan;
    bool looping = false;
    float loopStart = 0;  ///< Seconds. Unless the end lies after the start, the whole sound loops.
    float loopEnd = 0;
};

class CChannel {
public:
    CChannel() = default;
    explicit CChannel(std::shared_ptr<ISoundSource> source);

    [[nodiscard]] bool IsFree() const { return !m_source; }
    VoiceSettings& GetSettings() { return m_settings; }
    VoiceStatus GetStatus() const { return m_status; }

    /// Plays from the current position.
    void Start();
    void SetPaused(bool paused);
    /// Also rewinds.
    void End();

    /// In seconds of the source at its own rate.
    void SetPosition(double seconds);
    double GetPosition() const { return ToSeconds(m_position); }
    double GetLength() const { return ToSeconds(m_source->GetLength()); }

    void AddTo(std::span<MixFrame> mix);

private:
    double ToSeconds(size_t frames) const { return static_cast<double>(frames) / m_source->GetRate(); }
    size_t ToFrames(double seconds) const;
    MixFrame GetTargetGain() const;
    void MoveTo(size_t frame);
    [[nodiscard]] bool FetchRun();
    [[nodiscard]] bool Step();

    std::shared_ptr<ISoundSource> m_source;
    VoiceSettings m_settings;
    VoiceStatus m_status = VoiceStatus::kDone;
    size_t m_position = 0;
    std::span<const StereoFrame> m_run;  ///< The frames from `m_position` on that are at hand.
    StereoFrame m_from, m_to;            ///< The output lies between these two,
    float m_fraction = 0;                ///< this far along.
    MixFrame m_gain;
};

}  // namespace platform
