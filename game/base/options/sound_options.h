/// The player's volumes, reached as `SoundOptions()`. A section of the global document.
#pragma once

#include <array>
#include <cstdint>

#include "game/base/data/saveable.h"

namespace zb_skateboarding {

enum SoundChannel : uint32_t { kMusic, kCommentary, kSFX, kAmbient, kChallenge, kSkater, kSoundChannelCount };

class CSoundOptions : public ISaveable {
public:
    static constexpr uint32_t kMaxVolume = 10;

    CSoundOptions() : ISaveable(kScopeGlobal) { m_volume.fill(kMaxVolume / 2); }

    /// 0 to kMaxVolume.
    uint32_t GetVolume(SoundChannel channel) const { return m_volume[channel]; }
    /// The factor for a sound of that channel: 1 at kMaxVolume.
    float GetVolumeScale(SoundChannel channel) const { return static_cast<float>(m_volume[channel]) * 0.1f; }
    /// `volume` is 0 to kMaxVolume. The music follows at once, the other channels when their next sound starts.
    void SetVolume(SoundChannel channel, uint32_t volume);

    /// Runs when the music's volume changes. The music sets it as it starts.
    void SetMusicVolumeListener(void (*listener)()) { m_musicVolumeListener = listener; }

    void Save(CSaveDocument& document) const override;
    [[nodiscard]] bool Load(std::string_view document) override;

private:
    void TellMusicVolume() const;

    std::array<uint32_t, kSoundChannelCount> m_volume;
    void (*m_musicVolumeListener)() = nullptr;
};

CSoundOptions& SoundOptions();

}  // namespace zb_skateboarding
