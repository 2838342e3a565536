/// The engine system behind `IEventManager`.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/core/container/safe_list.h"
#include "engine/core/event/event_queue.h"
#include "engine/core/event/event_script_factory.h"
#include "engine/core/event/ievent_manager.h"

namespace ormo {

class CEventRecordPlayback;

class CEventManager : public virtual IEventManager {
public:
    /// `scripts` must outlive the manager.
    explicit CEventManager(const EventScriptFactory& scripts = GetEventScriptFactory());
    ~CEventManager() override;
    /// Seeds the random generator from the clock. False without the system services or the stream manager.
    [[nodiscard]] bool Init();

    void Run() override;
    void Stop() override { m_bRunning = false; }
    [[nodiscard]] bool IsRunning() const override { return m_bRunning; }
    void Tick() override { RunFrame(); }
    /// What a frame does to the event streams that play, for a caller that steps frames of its own.
    void AdvanceStreamPlaybacks(float seconds) { UpdateStreamPlaybacks(seconds); }
    void SetFrameRate(float framesPerSecond) override { m_fFrameRate = framesPerSecond; }
    float GetFrameRate() const override { return m_fFrameRate; }
    [[nodiscard]] bool Pause() override;
    [[nodiscard]] bool Resume() override;
    uint32_t GetElapsedMs() override;

    void PostEvent(const Event& event, bool live = false) override;
    void PostEventAt(const Event& event, bool live = false) override;
    int32_t DeliverEvent(const Event& event, IEventReceiver* receiver) override;
    void DispatchEvents() override;
    void ClearEventQueue() override;

    uint32_t RegisterReceiverWithPriority(EventClassList classes, IEventReceiver* receiver, int32_t priority) override;
    void UnregisterReceiver(IEventReceiver* receiver) override;

    void AddEventSource(IEventSource* source) override;
    void RemoveEventSource(IEventSource* source) override;
    OrmoPtr<IEventSource> FindEventSource(uint32_t key, uint32_t index = 0) override;

    OrmoPtr<IResource> CreateEventScript(std::string_view name) override;
    OrmoPtr<IEventScriptPlayer> CreateEventScriptPlayer(IObject* owner) override;

    OrmoPtr<ITimer> CreateTimer() override;
    void AddTimer(ITimer* timer) override;
    void RemoveTimer(ITimer* timer) override;

    OrmoPtr<IStopwatch> CreateStopwatch(StopwatchMode mode) override;
    void AddStopwatch(IStopwatch* stopwatch) override;
    void RemoveStopwatch(IStopwatch* stopwatch) override;

    OrmoPtr<IEventStream> CreateEventStream() override;
    OrmoPtr<IEventStreamPlayback> CreateEventStreamPlayback(std::string_view name) override;
    void AddEventStreamPlayback(IEventStreamPlayback* playback) override;
    void RemoveEventStreamPlayback(IEventStreamPlayback* playback) override;

    void Clear() override;
    [[nodiscard]] bool SetMode(EventMode mode, std::string_view fileName = {}, std::string* why = nullptr) override;
    EventMode GetMode() const override { return m_eMode; }

    /// For whoever checks how a run for a script ended. True once the window was closed, or a stop signal came, while
    /// a playback was under way: the record was not played to its end.
    bool WasPlaybackStopped() const { return m_bPlaybackStopped; }
    /// While recording, as `CEventRecordPlayback::GetRecordFullAt`.
    std::optional<uint32_t> GetRecordFullAt() const;

private:
    /// The receivers of one event class, the highest priority first.
    using CReceiverMapEntry = std::array<CSafeList<OrmoPtr<IEventReceiver>>, kHighestReceiverPriority + 1>;

    /// An event posted on another thread, on its way into the queue.
    struct PostedElsewhere {
        Event event;
        bool live = false;
        bool stampOnArrival = false;
    };

    struct TimerUpdate {
        const ITimer* timer;
        bool removeAfterwards = false;
    };

    /// Answers the frame time, in seconds.
    float RunFrame();
    float MeasureFrameTime();
    void WaitForFrameRate(uint32_t frameStartMs);
    void UpdateTimers(float seconds);
    TimerUpdate* FindTimerUpdate(const ITimer* timer);
    void UpdateStreamPlaybacks(float seconds);
    [[nodiscard]] bool IsReplacedByPlayback(const Event& event, bool live) const;
    void PostElsewhere(const Event& event, bool live, bool stampOnArrival);
    /// Moves what other threads posted into the queue, as though posted at `nowMs`.
    void TakePostedElsewhere(uint32_t nowMs);
    std::optional<Event> PopDueEvent();
    void DispatchEvent(const Event& event);

    const EventScriptFactory& m_scripts;
    bool m_bRunning = false;
    bool m_bPlaybackStopped = false;
    float m_fFrameRate = 0;
    uint32_t m_uStartMs = 0;
    std::optional<uint32_t> m_uLastTickMs;
    std::optional<uint32_t> m_uPauseStartMs;
    float m_fPausedSeconds = 0;  // not yet taken off a frame time

    CSafeList<OrmoPtr<ITimer>> m_timers;
    std::vector<TimerUpdate> m_timerUpdates;  // under way, the outermost first: ticks nest
    CSafeList<OrmoPtr<IEventStreamPlayback>> m_streamPlaybacks;
    CSafeList<OrmoPtr<IStopwatch>> m_stopwatches;
    std::map<uint32_t, CReceiverMapEntry> m_receivers;  // entries are never erased: a dispatch may be inside one
    CSafeList<IEventSource*> m_sources;
    CEventQueue m_queue;
    // Other threads post into the first list, which the main thread swaps with the second, so that neither allocates
    // once warm; it takes the lock only when the flag says that something came.
    std::mutex m_elsewhereLock;
    std::vector<PostedElsewhere> m_postedElsewhere;
    std::vector<PostedElsewhere> m_arrivedElsewhere;
    std::atomic<bool> m_bPostedElsewhere = false;

    EventMode m_eMode = kEventModeNormal;
    std::unique_ptr<CEventRecordPlayback> m_pRecordPlayback;
};

}  // namespace ormo
