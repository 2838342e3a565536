/// Cartoon speech: a voice that follows a text's vowels, hisses and pauses without quite saying it.
#pragma once

#include <string_view>

#include "tools/datagen/audio/signal.h"

namespace datagen {

struct Voice {
    float pitch = 180;       ///< Hertz: about 110 for a man, 260 for a child.
    float formantScale = 1;  ///< About 0.9 for a large head, 1.25 for a small one.
    float pace = 1;          ///< At 1, some 15 letters a second.
    uint32_t seed = 0;
};

CSignal Babble(std::string_view text, const Voice& voice);

}  // namespace datagen
