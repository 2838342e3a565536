/// Whole pieces for drums, bass, chords and a tune, composed from a seed.
#pragma once

#include <cstdint>

#include "tools/datagen/audio/signal.h"

namespace datagen {

enum class MusicStyle { kPunk, kFunk, kSka, kSurf, kElectro, kMellow };
constexpr uint32_t kMusicStyleCount = 6;

/// Intro, verses and choruses, 50 to 60 seconds, closing on a held chord.
StereoSignal RenderSong(MusicStyle style, uint32_t seed);
/// One chorus, 11 to 20 seconds, that loops without a seam. The seed also picks the style.
StereoSignal RenderTheme(uint32_t seed);

}  // namespace datagen
