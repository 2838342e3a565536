/*
 * Keeps one volume for each channel and tells a listener about the music's. SetVolume treats a bad
 * channel or volume as a caller's mistake and checks for it, whereas Load clamps what the document
 * holds. Both write the volume before they call the listener.
 */
#include "game/base/options/sound_options.h"

#include <algorithm>

#include "game/base/data/data_loader.h"
#include "game/base/data/save_document.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kSection = "sound_options";
// Indexed by SoundChannel, so the order must match it. The brackets are part of the variable
// names, which Save and Load share.
constexpr std::string_view kVolumeNames[kSoundChannelCount] = {
    "m_volume[kMusic]",   "m_volume[kCommentary]", "m_volume[kSFX]",
    "m_volume[kAmbient]", "m_volume[kChallenge]",  "m_volume[kSkater]",
};

}  // namespace

void CSoundOptions::SetVolume(SoundChannel channel, uint32_t volume) {
    ORMO_CHECK_MSG(channel < kSoundChannelCount, "channel %u of %u", channel, kSoundChannelCount);
    ORMO_CHECK_MSG(volume <= kMaxVolume, "volume %u above %u", volume, kMaxVolume);
    m_volume[channel] = volume;
    if (channel == kMusic) TellMusicVolume();
}

void CSoundOptions::Save(CSaveDocument& document) const {
    document.Open(kSection);
    for (size_t channel = 0; channel < m_volume.size(); ++channel) {
        document.WriteUint(kVolumeNames[channel], m_volume[channel]);
    }
    document.Close(kSection);
}

bool CSoundOptions::Load(std::string_view document) {
    const OrmoPtr<CDataLoader> loader = MakeDataLoader();
    for (size_t channel = 0; channel < m_volume.size(); ++channel) {
        loader->GetVariables().Bind(kVolumeNames[channel], m_volume[channel]);
    }
    if (!loader->LoadVariablesBuffer(document, kSection)) return false;
    // A stored 25 becomes 10; the type is unsigned, so no lower bound is needed.
    for (uint32_t& volume : m_volume) volume = std::min(volume, kMaxVolume);
    TellMusicVolume();
    return true;
}

// The listener gets no argument and has to ask for the volume itself. Until one is set, this does
// nothing.
void CSoundOptions::TellMusicVolume() const {
    if (m_musicVolumeListener) m_musicVolumeListener();
}

CSoundOptions& SoundOptions() {
    static CSoundOptions options;
    return options;
}

}  // namespace zb_skateboarding
