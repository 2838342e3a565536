/*
 * Calls `m_fill` for block after block of frames, either from SDL's audio callback or, when no
 * device opens, from a thread that runs `KeepTime`. The constructor picks one of the two, so
 * `m_fill` has a single caller at a time. It runs on that other thread and must do its own
 * locking.
 */
#include "platform/sound/audio_output.h"

#include <SDL.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "platform/os/thread_start.h"

namespace platform {
namespace {

constexpr int kBufferFrames = 512;  // 23 ms at the mixer's rate

}  // namespace

CAudioOutput::CAudioOutput(int framesPerSecond, Fill fill) : m_fill(std::move(fill)) {
    if (OpenDevice(framesPerSecond)) return;
    std::fprintf(stderr, "No audio device, so there will be no sound: %s\n", SDL_GetError());
    m_timeKeeper = platform::StartThread([=, this](const std::stop_token& stop) { KeepTime(stop, framesPerSecond); });
}

CAudioOutput::~CAudioOutput() {
    // Closing waits for a running callback, so `m_fill` is still there for it. The silent thread
    // needs no line here: `m_timeKeeper` is the last member, so it is stopped and joined before
    // `m_fill` goes.
    if (m_device) SDL_CloseAudioDevice(m_device);
    if (m_hasSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool CAudioOutput::OpenDevice(int framesPerSecond) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the program's own turn them into a close
    m_hasSubsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!m_hasSubsystem) return false;

    SDL_AudioSpec format{};
    format.freq = framesPerSecond;
    format.format = AUDIO_S16SYS;
    format.channels = 2;
    format.samples = kBufferFrames;
    // SDL keeps this address, which holds because the object can be neither copied nor moved.
    format.userdata = &m_fill;
    format.callback = [](void* fill, Uint8* bytes, int size) {
        (*static_cast<Fill*>(fill))({reinterpret_cast<StereoFrame*>(bytes), size / sizeof(StereoFrame)});
    };
    // No change of format is allowed, so SDL converts for the device and the callback can count on
    // 16-bit stereo.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
    if (m_device) SDL_PauseAudioDevice(m_device, 0);
    return m_device != 0;
}

void CAudioOutput::KeepTime(const std::stop_token& stop, int framesPerSecond) const {
    // Divided in nanoseconds to keep the fraction: 512 frames at 22,050 Hz give 23,219,954 ns.
    const auto period = std::chrono::nanoseconds(std::chrono::seconds(kBufferFrames)) / framesPerSecond;
    std::array<StereoFrame, kBufferFrames> unheard;
    for (auto due = std::chrono::steady_clock::now(); !stop.stop_requested();) {
        m_fill(unheard);
        // Counted from the last due time, not from now, so the time spent in `m_fill` does not add
        // up to a drift.
        std::this_thread::sleep_until(due += period);
    }
}

}  // namespace platform
