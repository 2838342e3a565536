/// The sound system with its mixer in the test's hands: time passes, and sound is heard, only through `Listen`.
#pragma once

#include <string_view>

#include "engine/audio/sound_system.h"

namespace test {

/// Root mean squares as shares of a full-scale sine's, and the frequency of a pure tone.
struct Heard {
    float left = 0;
    float right = 0;
    float hertz = 0;
};

class CSoundBench {
public:
    CSoundBench();

    ormo::CMilesSoundSystem* operator->() const { return m_system; }
    /// Updates the system, mixes that long, and updates it again.
    Heard Listen(float seconds = 0.2f);

private:
    ormo::OrmoPtr<ormo::CMilesSoundSystem> m_system = ormo::GetSystemPtr<ormo::CMilesSoundSystem>();
};

/// A sine at nearly full scale, as MP3 or WAV by the name's extension.
void WriteTone(std::string_view name, float seconds, float hertz = 440);

}  // namespace test
