#include "engine/core/event/event_record_playback.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/event/event_codec.h"
#include "engine/core/io/byte_reader.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/istream_manager.h"
#include "engine/core/io/text.h"
#include "engine/core/system/random.h"

namespace ormo {
namespace {

enum RecordTag : uint8_t { kTagEvent, kTagReading };

/// The fewest zeros that end the data: a tag and an event class.
constexpr size_t kEndOfDataSize = 1 + sizeof(uint32_t);

bool IsInputClass(uint32_t eventClass) {
    return eventClass >= CLASS_RENDER_TARGET && eventClass <= CLASS_GAMEPAD;
}

}  // namespace

CEventRecordPlayback::CEventRecordPlayback(IEventManager& manager, IRandom& random, IStreamManager& streams)
    : m_manager(manager), m_pRandom(&random), m_pStreamManager(&streams) {}

CEventRecordPlayback::~CEventRecordPlayback() {
    if (m_pFile || !m_replay.readings.empty()) Reset();
}

bool CEventRecordPlayback::Start(EventMode mode, std::string_view fileName, std::string* why) {
    if (mode == kEventModeRecord) return StartRecording(fileName, why);
    if (mode == kEventModePlayback) return StartPlayback(fileName, why);
    Reset();
    return true;
}

void CEventRecordPlayback::Reset() {
    SetTimeRecorder(nullptr);
    m_firstReadingMs.reset();
    m_lastReadingMs = 0;
    m_recordFullAtMs.reset();
    m_unwritten = {};
    m_pFile.reset();
    m_replay = {};
}

bool CEventRecordPlayback::StartRecording(std::string_view fileName, std::string* why) {
    auto file = std::make_unique<platform::CMappedFile>();
    if (!file->Create(fileName, kFileSize, why)) return false;
    Reset();
    m_pFile = std::move(file);
    m_unwritten = m_pFile->GetBytes();

    // A playback starts from the seed, so numbers drawn before this point must not count here either.
    m_pRandom->SetSeed(m_pRandom->GetSeed());
    m_record.WriteU32(m_pRandom->GetSeed());
    m_record.WriteU32(GetSourceIdentity(CLASS_GAMEPAD, 0));
    m_record.WriteU32(GetSourceIdentity(CLASS_GAMEPAD, 1));
    CommitRecord();
    SetTimeRecorder(this);
    return true;
}

void CEventRecordPlayback::RecordEvent(const Event& event) {
    if (!m_pFile || !IsInputClass(event.eventClass)) return;
    m_record.WriteU8(kTagEvent);
    EncodeEvent(event, m_record);
    CommitRecord();
}

void CEventRecordPlayback::CommitRecord() {
    if (m_record.GetSize() <= m_unwritten.size() && !m_recordFullAtMs) {
        std::ranges::copy(m_record.GetBytes(), m_unwritten.begin());
        m_unwritten = m_unwritten.subspan(m_record.GetSize());
    } else if (!m_recordFullAtMs) {
        // Nothing after it either, though a shorter record might still fit: a playback must not skip what is lost.
        m_recordFullAtMs = m_lastReadingMs - m_firstReadingMs.value_or(m_lastReadingMs);
    }
    m_record.Clear();
}

uint32_t CEventRecordPlayback::OnReading(uint32_t realMs, bool record) {
    if (m_pFile) {
        if (record) {
            if (!m_firstReadingMs) m_firstReadingMs = realMs;
            m_lastReadingMs = realMs;
            m_record.WriteU8(kTagReading);
            m_record.WriteU32(realMs);
            CommitRecord();
        }
        return realMs;
    }
    const uint32_t reading = m_replay.readings[m_replay.nextReading++];
    if (m_replay.nextReading == m_replay.readings.size()) {
        m_manager.Stop();
        (void)m_manager.SetMode(kEventModeNormal);  // Always true once stopped, as just above.
    }
    return reading;
}

bool CEventRecordPlayback::StartPlayback(std::string_view fileName, std::string* why) {
    const auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    const OrmoPtr<IStream> stream = m_pStreamManager->OpenStream(fileName);
    if (!stream) return refuse("it " + DescribeFileFault(fileName));
    // Nothing longer came from the recorder, so its bytes need not be read to tell.
    if (stream->GetSize() > kFileSize) {
        return refuse(Format("it holds %u bytes, more than the %zu of a run record", stream->GetSize(), kFileSize));
    }
    const auto bytes = ReadToEnd(*stream);
    auto replay = bytes ? ReadReplay(*bytes) : std::nullopt;
    if (!replay) return refuse("it is not a whole run record");
    Reset();
    m_replay = std::move(*replay);
    m_pRandom->SetSeed(m_replay.seed);
    if (!m_replay.readings.empty()) SetTimeRecorder(this);
    return true;
}

std::optional<CEventRecordPlayback::Replay> CEventRecordPlayback::ReadReplay(std::span<const uint8_t> bytes) const {
    CByteReader reader(bytes);
    Replay replay;
    replay.seed = reader.ReadU32();
    const GamePads recordedPads = {reader.ReadU32(), reader.ReadU32()};
    if (!reader.IsOk()) return std::nullopt;

    // A whole record closes its data before its bytes run out, unless it fills the recorder's whole file. One cut short
    // would play its part and then let the live input take over, and one without readings would never end.
    const bool fillsTheFile = bytes.size() == kFileSize;
    bool closed = false;
    while (!closed && reader.GetRemaining() > 0) {
        const size_t start = reader.GetPosition();
        const uint8_t tag = reader.ReadU8();
        if (tag == kTagReading) {
            const uint32_t reading = reader.ReadU32();
            if (!reader.IsOk()) return std::nullopt;
            closed = reading == 0;
            if (!closed) replay.readings.push_back(reading);
        } else if (tag == kTagEvent) {
            Event event = DecodeEvent(reader);
            if (!reader.IsOk()) {
                // The zeros after the last record may be too few for a whole event, but a tag and a class of 0 do.
                const auto rest = bytes.subspan(start);
                closed = (rest.size() >= kEndOfDataSize || fillsTheFile) &&
                         std::ranges::all_of(rest, [](uint8_t byte) { return byte == 0; });
                if (!closed) return std::nullopt;
            } else if (event.eventClass == CLASS_UNKNOWN) {
                closed = true;
            } else {
                event.deviceID = FindLiveDevice(event, recordedPads);
                if (event.deviceID == 0) return std::nullopt;
                replay.events.push_back({std::move(event), replay.readings.size()});
            }
        } else {
            // The recorder writes no other tag: this is damage, and what follows it can't be trusted.
            return std::nullopt;
        }
    }
    if (!(closed || fillsTheFile) || replay.readings.empty()) return std::nullopt;
    return replay;
}

/// 0 when there is no such source.
uint32_t CEventRecordPlayback::GetSourceIdentity(uint32_t eventClass, uint32_t index) const {
    const auto source = m_manager.FindEventSource(eventClass, index);
    return source ? source->GetIdentity() : 0;
}

/// The identity, in this process, of the device that a recorded event came from; 0 when it has none.
uint32_t CEventRecordPlayback::FindLiveDevice(const Event& recorded, const GamePads& recordedPads) const {
    if (!IsInputClass(recorded.eventClass)) return 0;
    if (recorded.eventClass != CLASS_GAMEPAD) return GetSourceIdentity(recorded.eventClass, 0);
    const auto pad = std::ranges::find(recordedPads, recorded.deviceID);
    return pad == recordedPads.end()
               ? 0
               : GetSourceIdentity(CLASS_GAMEPAD, static_cast<uint32_t>(pad - recordedPads.begin()));
}

std::optional<Event> CEventRecordPlayback::PopRecordedEvent(uint32_t nowMs) {
    if (m_replay.nextEvent == m_replay.events.size()) return std::nullopt;
    const RecordedEvent& next = m_replay.events[m_replay.nextEvent];
    if (next.readingsBefore > m_replay.nextReading || next.event.timestamp > nowMs) return std::nullopt;
    ++m_replay.nextEvent;
    return next.event;
}

}  // namespace ormo
