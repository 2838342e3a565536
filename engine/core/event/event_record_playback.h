/// Records what makes one run differ from another (the random seed, the clock's readings and the live input) and plays
/// it back. The event manager owns one and switches it in `SetMode`.
///
/// The file is 10,000,000 little-endian bytes, zero after the last record; a copy may keep only five of the zeros. A
/// 12-byte header holds the seed and the identities of game pads 0 and 1. Each record is a tag byte and its payload: 0
/// and an encoded event, or 1 and a reading. An event of class 0 or a reading of 0 ends the data. A playback needs the
/// whole record: one that holds no reading, ends before its data does, has a damaged event or a tag of no record is
/// refused.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/ievent_manager.h"
#include "engine/core/event/time_source.h"
#include "engine/core/io/byte_writer.h"
#include "platform/os/file.h"

namespace ormo {

class IRandom;
class IStreamManager;

class CEventRecordPlayback final : private ITimeRecorder {
public:
    static constexpr size_t kFileSize = 10'000'000;

    /// `manager` outlives this object.
    CEventRecordPlayback(IEventManager& manager, IRandom& random, IStreamManager& streams);
    ~CEventRecordPlayback();

    /// Ends what was under way and starts recording, playing back or neither. A failure changes nothing: a record that
    /// can't be read, is larger than the recorder's file or isn't whole, is refused before anything of it is played,
    /// a file that can't take a record is left as it was, and `why` (when given) says which.
    [[nodiscard]] bool Start(EventMode mode, std::string_view fileName, std::string* why = nullptr);

    /// While recording, keeps an event of an input device or the render target. What no longer fits is dropped.
    void RecordEvent(const Event& event);

    /// While playing back, the next recorded event once the run has reached the point where it was dispatched.
    std::optional<Event> PopRecordedEvent(uint32_t nowMs);

    /// How long the run had been recorded, in milliseconds, when the record had no room for more: what came after is
    /// not in it. Nothing while it holds the run whole.
    std::optional<uint32_t> GetRecordFullAt() const { return m_recordFullAtMs; }

private:
    using GamePads = std::array<uint32_t, 2>;

    struct RecordedEvent {
        Event event;
        /// Several ticks can share a millisecond, so the timestamp alone doesn't say in which one it belongs.
        size_t readingsBefore = 0;
    };

    struct Replay {
        uint32_t seed = 0;
        std::vector<uint32_t> readings;
        std::vector<RecordedEvent> events;
        size_t nextReading = 0;
        size_t nextEvent = 0;
    };

    uint32_t OnReading(uint32_t realMs, bool record) override;

    [[nodiscard]] bool StartRecording(std::string_view fileName, std::string* why);
    [[nodiscard]] bool StartPlayback(std::string_view fileName, std::string* why);
    void Reset();
    std::optional<Replay> ReadReplay(std::span<const uint8_t> bytes) const;
    uint32_t GetSourceIdentity(uint32_t eventClass, uint32_t index) const;
    uint32_t FindLiveDevice(const Event& recorded, const GamePads& recordedPads) const;
    void CommitRecord();

    IEventManager& m_manager;
    OrmoPtr<IRandom> m_pRandom;
    OrmoPtr<IStreamManager> m_pStreamManager;

    std::unique_ptr<platform::CMappedFile> m_pFile;  // while recording; mapped, so that a crash leaves a usable record
    std::span<uint8_t> m_unwritten;
    CByteWriter m_record;  // the record being put together
    std::optional<uint32_t> m_firstReadingMs;
    uint32_t m_lastReadingMs = 0;
    std::optional<uint32_t> m_recordFullAtMs;

    Replay m_replay;  // empty unless playing back
};

}  // namespace ormo
