/// Sounds and movies as the bytes of their files. All are safe on any thread, and refuse a signal that would clip.
#pragma once

#include <functional>

#include "tools/datagen/audio/signal.h"
#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/output.h"

namespace datagen {

/// 16-bit mono.
Bytes EncodeWav(const CSignal& sound);
/// A minute takes a few tenths of a second.
Bytes EncodeMp3(const CSignal& sound);
Bytes EncodeMp3(const StereoSignal& sound);

struct MovieRecipe {
    float seconds = 0;
    /// Each frame starts as a copy of this, so paint here what never moves. Its sides must be even.
    CCanvas backdrop{640, 480, kit::kBlack};
    std::function<void(CCanvas& frame, float seconds)> paint;
    CSignal sound;          ///< Cut or padded to the movie's length.
    float fadeSeconds = 0;  ///< From black at the start, and to black at the end.
    int framesPerSecond = 24;
};

/// An AVI file, which the game plays under the extension "da2".
Bytes EncodeMovie(const MovieRecipe& recipe);

}  // namespace datagen
