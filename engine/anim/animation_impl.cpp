/*
 * Moves an animation's clock, wraps or ends it at either end, and then moves the event track by
 * the same step. State is written front to back and read from the back, so that derived kinds can
 * add fields behind those of their base.
 */
#include "engine/anim/animation_impl.h"

#include <algorithm>

#include "engine/anim/anim_event_track.h"
#include "engine/core/io/byte_writer.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

// What WriteState below writes: one byte and four fields of 4 bytes, 1 + 4 * 4 = 17. A new field
// must be added here, there and in ReadState.
constexpr size_t kClockRecordSize = 17;

}  // namespace

CByteReader CAnimStateReader::Take(size_t size) {
    if (size > m_bytes.size()) return CByteReader();
    const CByteReader record(m_bytes.last(size));
    m_bytes = m_bytes.first(m_bytes.size() - size);
    return record;
}

std::optional<std::span<const uint8_t>> CAnimStateReader::TakeBlock() {
    // For a block of 5 bytes this takes the 4 that hold the size, then the 5 before them. A
    // failure of either shows in the check below.
    CByteReader sizeField = Take(sizeof(uint32_t));
    const uint32_t size = sizeField.ReadU32();
    CByteReader block = Take(size);
    const std::span<const uint8_t> bytes = block.ReadBytes(size);
    if (!sizeField.IsOk() || !block.IsOk()) return std::nullopt;
    return bytes;
}

// Defined here, where CAnimEventTrack is complete, as the unique_ptr to it requires.
CAnimationImpl::CAnimationImpl() = default;
CAnimationImpl::~CAnimationImpl() = default;

void CAnimationImpl::Play() {
    ORMO_CHECK_MAIN_THREAD();
    // Playing again doesn't restart a running animation.
    if (m_bPlaying) return;
    m_fTime = 0;
    m_bPlaying = true;
}

void CAnimationImpl::Stop() {
    // An animation that has ended by itself is no longer playing, so it keeps its final time.
    if (!m_bPlaying) return;
    m_fTime = 0;
    m_bPlaying = false;
}

void CAnimationImpl::Update(float seconds) {
    ORMO_CHECK_MAIN_THREAD();
    m_eResult = kAnimNotPlaying;
    if (!m_bPlaying) return;

    const float step = seconds * m_fSpeed;
    const float duration = GetDuration();
    m_fTime += step;
    // With a duration of 2, going from 1.9 by 0.3 wraps to 0.2, and going from 0.1 by -0.3 wraps
    // to 1.8. Landing exactly on an end still counts as running.
    if (m_fTime > duration) {
        PassEnd(duration, m_fTime - duration);
    } else if (m_fTime < 0) {
        PassEnd(0, duration + m_fTime);
    } else {
        m_eResult = kAnimRunning;
    }
    // Comes last, so that receivers see the new time and result. The track gets the unwrapped
    // step: its clock runs on through the loops.
    AdvanceEventTrack(step);
}

void CAnimationImpl::PassEnd(float stopTime, float wrappedTime) {
    // A count of 3 goes to 2, then 1, then ends, and stays at 1 for the next Play. A count of 0
    // never gets here and loops for ever.
    if (m_uLoopCount == 1) {
        m_fTime = stopTime;
        m_bPlaying = false;
        m_eResult = kAnimEnded;
        return;
    }
    m_fTime = wrappedTime;
    if (m_uLoopCount > 1) --m_uLoopCount;
    m_eResult = kAnimWrapped;
}

float CAnimationImpl::GetDuration() const {
    return m_pData ? m_pData->GetDuration() : 0;
}

void CAnimationImpl::PostAnimEvent(float time, const Event& event, ISceneElement* target) {
    // The track's clock starts at 0 with the first event, whatever the animation's time is.
    if (!m_pEventTrack) m_pEventTrack = std::make_unique<CAnimEventTrack>();
    m_pEventTrack->Add(time, event, target);
}

void CAnimationImpl::AdvanceEventTrack(float seconds) {
    if (m_pEventTrack) m_pEventTrack->Advance(seconds, *this);
}

void CAnimationImpl::SaveState(IByteSeq& bytes) const {
    CByteWriter writer;
    WriteState(writer);
    // Appends to what the sequence already holds; LoadState reads from the end and so finds this
    // state first.
    const uint32_t start = bytes.GetSize();
    bytes.Resize(start + static_cast<uint32_t>(writer.GetSize()));
    std::ranges::copy(writer.GetBytes(), bytes.begin() + start);
}

bool CAnimationImpl::LoadState(const IByteSeq& bytes) {
    CAnimStateReader check(bytes.Items(), CAnimStateReader::kCheck);
    CAnimStateReader apply(bytes.Items(), CAnimStateReader::kApply);
    return ReadState(check) && ReadState(apply);
}

void CAnimationImpl::WriteState(CByteWriter& writer) const {
    writer.WriteU8(m_bPlaying);
    writer.WriteFloat(m_fTime);
    writer.WriteFloat(m_fSpeed);
    writer.WriteU32(m_uLoopCount);
    writer.WriteI32(m_eResult);
}

bool CAnimationImpl::ReadState(CAnimStateReader& state) {
    CByteReader record = state.Take(kClockRecordSize);
    const bool playing = record.ReadU8() != 0;
    const float time = record.ReadFloat();
    const float speed = record.ReadFloat();
    const uint32_t loopCount = record.ReadU32();
    const int32_t result = record.ReadI32();
    // The range check keeps the cast below within the enum's values.
    if (!record.IsOk() || result < kAnimNotPlaying || result > kAnimEnded) return false;
    if (state.IsApplying()) {
        m_bPlaying = playing;
        m_fTime = time;
        m_fSpeed = speed;
        m_uLoopCount = loopCount;
        m_eResult = static_cast<AnimUpdateResult>(result);
    }
    return true;
}

}  // namespace ormo
