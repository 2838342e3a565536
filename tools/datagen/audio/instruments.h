/// The band's instruments. Each renders one note that is held for `seconds` and may ring a little longer.
#pragma once

#include "tools/datagen/audio/signal.h"

namespace datagen {

using Instrument = CSignal (*)(float frequency, float seconds);

CSignal PickedBass(float frequency, float seconds);
CSignal SynthBass(float frequency, float seconds);
CSignal FuzzGuitar(float frequency, float seconds);
CSignal TwangGuitar(float frequency, float seconds);
CSignal ElectricPiano(float frequency, float seconds);
CSignal Organ(float frequency, float seconds);
CSignal SynthPad(float frequency, float seconds);
CSignal SquareLead(float frequency, float seconds);
CSignal Brass(float frequency, float seconds);
CSignal Vibraphone(float frequency, float seconds);

/// Balanced against each other.
struct DrumKit {
    CSignal kick, snare, hat, openHat, crash;
};

DrumKit MakeDrumKit();

}  // namespace datagen
