/*
 * Hands out channels as `CVoice` objects and sums them into the output. The audio thread runs
 * `Mix` while other threads steer their voices, so both sides take `m_lock` before they touch a
 * channel: voices through `Locked`, the mixer directly. A voice shares ownership of the mixer, so
 * its channel stays valid as long as the voice does.
 */
#include "platform/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/os/contract.h"

namespace platform {
namespace {

// Also the span over which a change of volume or pan is spread, about 12 ms, and the longest
// stretch mixed under one lock.
constexpr size_t kBlockFrames = 256;

// Loud voices may add up past 16 bits: 40,000 becomes 32,767 rather than wrapping to a negative
// value.
int16_t Clip(float value) {
    return static_cast<int16_t>(std::lrint(std::clamp<float>(value, INT16_MIN, INT16_MAX)));
}

}  // namespace

template <class Action>
auto CVoice::Locked(Action action) const {
    // An empty voice gets the result type's zero value, such as `kDone` for a status. The call
    // inside `decltype` is never run, so the null channel is not touched.
    if (!m_mixer) return decltype(action(*m_channel))();
    const std::lock_guard lock(m_mixer->m_lock);
    return action(*m_channel);
}

// The old channel passes to `other`, whose destructor frees it on return.
CVoice& CVoice::operator=(CVoice other) noexcept {
    std::swap(m_mixer, other.m_mixer);
    std::swap(m_channel, other.m_channel);
    return *this;
}

CVoice::~CVoice() {
    // Handed out, so that the sound is freed after the lock is.
    Locked([](CChannel& channel) { return std::exchange(channel, {}); });
}

void CVoice::Start() {
    Locked([](CChannel& channel) { channel.Start(); });
}

void CVoice::SetPaused(bool paused) {
    Locked([&](CChannel& channel) { channel.SetPaused(paused); });
}

void CVoice::End() {
    Locked([](CChannel& channel) { channel.End(); });
}

VoiceStatus CVoice::GetStatus() const {
    return Locked([](CChannel& channel) { return channel.GetStatus(); });
}

void CVoice::SetPosition(double seconds) {
    Locked([&](CChannel& channel) { channel.SetPosition(seconds); });
}

double CVoice::GetPosition() const {
    return Locked([](CChannel& channel) { return channel.GetPosition(); });
}

double CVoice::GetLength() const {
    return Locked([](CChannel& channel) { return channel.GetLength(); });
}

void CVoice::SetRate(int rate) {
    Locked([&](CChannel& channel) { channel.GetSettings().rate = rate; });
}

int CVoice::GetRate() const {
    return Locked([](CChannel& channel) { return channel.GetSettings().rate; });
}

void CVoice::SetVolume(int volume) {
    ORMO_CHECK_MSG(volume >= 0 && volume <= kMaxLevel, "volume %d", volume);
    Locked([&](CChannel& channel) { channel.GetSettings().volume = volume; });
}

void CVoice::SetPan(int pan) {
    ORMO_CHECK_MSG(pan >= 0 && pan <= kMaxLevel, "pan %d", pan);
    Locked([&](CChannel& channel) { channel.GetSettings().pan = pan; });
}

void CVoice::SetLooping(bool looping) {
    Locked([&](CChannel& channel) { channel.GetSettings().looping = looping; });
}

void CVoice::SetLoopBlock(float startSeconds, float endSeconds) {
    // Both ends change under one lock, so the mixing thread cannot see a new start with an old
    // end.
    Locked([&](CChannel& channel) {
        channel.GetSettings().loopStart = startSeconds;
        channel.GetSettings().loopEnd = endSeconds;
    });
}

void CMixer::OpenOutput() {
    if (!m_output) m_output = std::make_unique<CAudioOutput>(kMixRate, [this](auto output) { Mix(output); });
}

void CMixer::Mix(std::span<StereoFrame> output) {
    // 600 frames are mixed as 256, 256 and 88, with the sums back at zero for each block.
    while (!output.empty()) {
        std::array<MixFrame, kBlockFrames> sums{};
        const auto block = std::span(sums).first(std::min(kBlockFrames, output.size()));
        {
            const std::lock_guard lock(m_lock);
            for (CChannel& channel : m_channels) channel.AddTo(block);
        }
        // Works on local sums only, so voices need not wait for it.
        std::ranges::transform(block, output.begin(), [](MixFrame sum) {
            return StereoFrame{Clip(sum.left), Clip(sum.right)};
        });
        output = output.subspan(block.size());
    }
}

CVoice CMixer::OpenVoice(VoiceKind kind, std::shared_ptr<ISoundSource> sound) {
    const auto channels = GetChannels(kind);
    // Held from the search until the channel is filled, or two callers could take the same one.
    const std::lock_guard lock(m_lock);
    const auto channel = std::ranges::find_if(channels, &CChannel::IsFree);
    if (!sound || channel == channels.end()) return {};
    *channel = CChannel(std::move(sound));
    // The mixer must itself be owned by a `shared_ptr`, or `shared_from_this` throws.
    return {shared_from_this(), *channel};
}

size_t CMixer::CountFreeVoices(VoiceKind kind) {
    const std::lock_guard lock(m_lock);
    return std::ranges::count_if(GetChannels(kind), &CChannel::IsFree);
}

std::span<CChannel> CMixer::GetChannels(VoiceKind kind) {
    const std::span<CChannel> all = m_channels;
    // The first 32 channels and the last 8 of the 40 do not overlap, so neither kind can use up
    // the other's.
    return kind == kSampleVoice ? all.first(kSampleVoiceCount) : all.last(kStreamVoiceCount);
}

}  // namespace platform
