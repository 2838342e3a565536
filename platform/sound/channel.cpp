/*
 * Pulls frames from a sound source and adds them to the mix at another rate and gain. `AddTo`
 * moves `m_fraction` along between two neighbouring source frames and calls `Step` whenever it
 * passes the second; `Step` takes from `m_run`, and `FetchRun` refills that and handles the loop.
 * `Start` has to come first, as a new channel is done and adds nothing.
 */
#include "platform/sound/channel.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr int kMaxRate = 16 * kMixRate;  // Bounds the work that an absurd pitch can cause.
// Keeps the frame count of a huge time within what the conversion to an integer can hold.
constexpr double kMaxSeconds = 1e6;

}  // namespace

CChannel::CChannel(std::shared_ptr<ISoundSource> source) : m_source(std::move(source)) {
    m_settings.rate = static_cast<int>(m_source->GetRate());
}

void CChannel::Start() {
    m_status = VoiceStatus::kPlaying;
    // Set at once, so that the first block does not slide in from an older volume.
    m_gain = GetTargetGain();
    m_from = m_to = {};
    m_fraction = 2;  // Two steps make the first frame `m_from`.
}

void CChannel::SetPaused(bool paused) {
    if (m_status != VoiceStatus::kDone) m_status = paused ? VoiceStatus::kPaused : VoiceStatus::kPlaying;
}

void CChannel::End() {
    m_status = VoiceStatus::kDone;
    MoveTo(0);
}

void CChannel::SetPosition(double seconds) {
    MoveTo(ToFrames(seconds));
}

void CChannel::AddTo(std::span<MixFrame> mix) {
    if (m_status != VoiceStatus::kPlaying) return;
    // Source frames per output frame: 11,025 Hz gives 0.5, so each pair serves two outputs, and
    // 44,100 Hz gives 2.
    const float stride = static_cast<float>(std::clamp(m_settings.rate, 0, kMaxRate)) / kMixRate;
    // A change of volume or pan is spread over the block, or it would click.
    const MixFrame target = GetTargetGain();
    const auto frames = static_cast<float>(mix.size());
    const MixFrame slope{(target.left - m_gain.left) / frames, (target.right - m_gain.right) / frames};

    for (MixFrame& out : mix) {
        // A stride above 1 passes several source frames at once. When they run out, the rest of
        // the block keeps what the other channels added.
        for (; m_fraction >= 1; --m_fraction) {
            if (Step()) continue;
            m_status = VoiceStatus::kDone;
            return;
        }
        out.left += (m_from.left + (m_to.left - m_from.left) * m_fraction) * (m_gain.left += slope.left);
        out.right += (m_from.right + (m_to.right - m_from.right) * m_fraction) * (m_gain.right += slope.right);
        m_fraction += stride;
    }
    // Drops the rounding error that the small additions have gathered.
    m_gain = target;
}

size_t CChannel::ToFrames(double seconds) const {
    return seconds > 0 ? static_cast<size_t>(std::min(seconds, kMaxSeconds) * m_source->GetRate()) : 0;
}

/// Panning turns the far side down and leaves the near side alone.
MixFrame CChannel::GetTargetGain() const {
    const float volume = static_cast<float>(std::clamp(m_settings.volume, 0, kMaxLevel)) / kMaxLevel;
    const auto pan = static_cast<float>(std::clamp(m_settings.pan, 0, kMaxLevel));
    // Pan 63 gives 64/64 and 63/63, both sides full. Pan 95 gives the left 32/64, a half, while
    // the right stays capped at 1.
    return {volume * std::min(1.0f, (kMaxLevel - pan) / (kMaxLevel - kCentrePan)),
            volume * std::min(1.0f, pan / kCentrePan)};
}

void CChannel::MoveTo(size_t frame) {
    m_position = frame;
    // The run at hand belongs to the old position, so the next `Step` must fetch anew.
    m_run = {};
}

bool CChannel::FetchRun() {
    const size_t loopStart = ToFrames(m_settings.loopStart);
    const size_t loopEnd = ToFrames(m_settings.loopEnd);
    const bool hasBlock = m_settings.looping && loopEnd > loopStart;
    const auto fetch = [&] {
        m_run = m_source->GetFrames(m_position);
        // Cuts the run at the loop's end: at position 900 with the end at 1,000, at most 100
        // frames remain. At or past the end nothing remains, which leads to the jump back.
        if (hasBlock) m_run = m_run.first(std::min(m_run.size(), loopEnd - std::min(m_position, loopEnd)));
        return !m_run.empty();
    };
    if (fetch()) return true;
    if (!m_settings.looping) return false;
    MoveTo(hasBlock ? loopStart : 0);
    // Tried just once more, so a looping sound without frames ends instead of spinning here.
    return fetch();
}

bool CChannel::Step() {
    if (m_run.empty() && !FetchRun()) return false;
    m_from = m_to;
    m_to = m_run.front();
    m_run = m_run.subspan(1);
    ++m_position;
    return true;
}

}  // namespace platform
