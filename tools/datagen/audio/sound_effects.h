/// Stock effects, for the game's events and for movies.
#pragma once

#include <initializer_list>

#include "tools/datagen/audio/instruments.h"

namespace datagen {

/// Air rushing past, from one pitch to another.
CSignal Whoosh(float fromFrequency, float toFrequency, float seconds);
/// Something heavy and soft coming down.
CSignal Thud(float frequency);
/// MIDI notes, `spacing` seconds apart, of which the last is held for `hold` seconds; in a small room.
CSignal Jingle(Instrument instrument, std::initializer_list<float> notes, float spacing, float hold);

}  // namespace datagen
