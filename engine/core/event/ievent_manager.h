/// The main loop and the hub through which events flow: `GetSystemPtr<CEventManager>()`. For the main thread, but for
/// `PostEvent` and `PostEventAt`, which any thread may call.
///
/// One `Tick` measures the frame time, advances the timers, the stream playbacks and the stopwatches, dispatches the
/// queued events that are due, and then waits for the frame-rate cap. Anything it calls may add and remove whatever it
/// likes, itself included, and may call `Tick` again.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/event/event.h"
#include "engine/core/event/ievent_script_player.h"
#include "engine/core/event/timer.h"
#include "engine/core/system/registry.h"

namespace ormo {

class IEventStream;
class IEventStreamPlayback;

enum EventMode : int32_t {
    kEventModeNormal,
    kEventModeRecord,    ///< The random seed, the clock's readings and the live input go into a file.
    kEventModePlayback,  ///< They come from the file instead, and the main loop stops where it ends.
};

/// Receivers of higher priority are offered an event first.
constexpr int32_t kLowestReceiverPriority = 0;
constexpr int32_t kDefaultReceiverPriority = 2;
constexpr int32_t kHighestReceiverPriority = 4;

/// Event classes as a braced list, an array or a sequence. Only for passing: it borrows them.
class EventClassList : public std::span<const uint32_t> {
public:
    using span::span;
    EventClassList(std::initializer_list<uint32_t> classes) : span(classes.begin(), classes.size()) {}
    EventClassList(const IUInt32Seq& classes) : span(classes.Items()) {}
};

class IEventManager : public virtual IObject {
public:
    static constexpr SystemId kSystemId = kSystemEventManager;

    /// Ticks until `Stop`, which lets the current tick finish.
    virtual void Run() = 0;
    virtual void Stop() = 0;
    [[nodiscard]] virtual bool IsRunning() const = 0;
    /// One frame; also works outside `Run`. The very first has a frame time of 0.
    virtual void Tick() = 0;

    /// The most ticks per second; 0, as at first, means no cap.
    virtual void SetFrameRate(float framesPerSecond) = 0;
    virtual float GetFrameRate() const = 0;

    /// Keeps the time until `Resume`, or until the next tick, out of the frame time. Each is false when it changes
    /// nothing.
    [[nodiscard]] virtual bool Pause() = 0;
    [[nodiscard]] virtual bool Resume() = 0;
    /// Since `Run` started: the scale of the events' timestamps.
    virtual uint32_t GetElapsedMs() = 0;

    /// Queues a copy stamped with the current time, or with 0 outside `Run`. One posted during a dispatch goes out in
    /// that same dispatch. `live` marks device input, which a record keeps and a playback drops. Posted on another
    /// thread, it joins the queue at the main thread's next read of it, stamped then, and holds its objects until it
    /// has been dispatched there.
    virtual void PostEvent(const Event& event, bool live = false) = 0;
    /// Queues a copy that waits for its own timestamp. Events of equal time leave in the order they were posted, and
    /// one posted on another thread as it joins the queue.
    virtual void PostEventAt(const Event& event, bool live = false) = 0;
    /// Bypasses the queue, and answers as the receiver does.
    virtual int32_t DeliverEvent(const Event& event, IEventReceiver* receiver) = 0;
    /// Polls the sources and offers every due event to the receivers of its class, until one consumes it.
    virtual void DispatchEvents() = 0;
    /// Drops the queued events, and those that other threads have posted and that have yet to join the queue.
    virtual void ClearEventQueue() = 0;

    /// Holds the receiver until it is unregistered; registered twice, it is called twice. Answers the number of
    /// classes. A priority outside the range registers nothing.
    virtual uint32_t RegisterReceiverWithPriority(EventClassList classes, IEventReceiver* receiver,
                                                  int32_t priority) = 0;
    /// `RegisterReceiver({CLASS_MOUSE, CLASS_KEYBOARD}, receiver)`
    uint32_t RegisterReceiver(EventClassList classes, IEventReceiver* receiver) {
        return RegisterReceiverWithPriority(classes, receiver, kDefaultReceiverPriority);
    }
    /// From every class.
    virtual void UnregisterReceiver(IEventReceiver* receiver) = 0;

    /// Sources are not counted: each removes itself before it dies, which disables it and polls it a last time.
    virtual void AddEventSource(IEventSource* source) = 0;
    virtual void RemoveEventSource(IEventSource* source) = 0;
    /// Among the sources whose identity or event class is `key`, the one at `index`.
    virtual OrmoPtr<IEventSource> FindEventSource(uint32_t key, uint32_t index = 0) = 0;

    /// Made by the makers that the scene registered (event_script_factory.h), since scripts are run on game objects.
    /// An empty event script of that name, as a resource: query it for the scene's interface of event scripts.
    virtual OrmoPtr<IResource> CreateEventScript(std::string_view name) = 0;
    virtual OrmoPtr<IEventScriptPlayer> CreateEventScriptPlayer(IObject* owner) = 0;

    virtual OrmoPtr<ITimer> CreateTimer() = 0;
    /// Enables and holds the timer, and sends its receiver TIMER_INSTALL.
    virtual void AddTimer(ITimer* timer) = 0;
    /// Sends TIMER_UNINSTALL. A timer that is being updated goes when that update ends.
    virtual void RemoveTimer(ITimer* timer) = 0;

    virtual OrmoPtr<IStopwatch> CreateStopwatch(StopwatchMode mode) = 0;
    virtual void AddStopwatch(IStopwatch* stopwatch) = 0;
    virtual void RemoveStopwatch(IStopwatch* stopwatch) = 0;

    virtual OrmoPtr<IEventStream> CreateEventStream() = 0;
    virtual OrmoPtr<IEventStreamPlayback> CreateEventStreamPlayback(std::string_view name) = 0;
    /// Runs the playback, and holds and advances it until it has finished.
    virtual void AddEventStreamPlayback(IEventStreamPlayback* playback) = 0;
    virtual void RemoveEventStreamPlayback(IEventStreamPlayback* playback) = 0;

    /// Lets go of all timers, playbacks, receivers and stopwatches without telling them. The queue and the sources
    /// stay.
    virtual void Clear() = 0;

    /// Call it once the input devices exist. False during `Run`, for the current mode, and when the file can't be
    /// written or played back; the mode then stays, and `why` gets the file's fault for a message where it had one.
    [[nodiscard]] virtual bool SetMode(EventMode mode, std::string_view fileName = {}, std::string* why = nullptr) = 0;
    virtual EventMode GetMode() const = 0;
};

}  // namespace ormo
