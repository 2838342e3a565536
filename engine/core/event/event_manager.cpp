/*
 * Runs the frame loop and carries events from their producers to the receivers. A frame measures
 * its time, advances timers, stream playbacks and stopwatches by it, then delivers the due events
 * and waits out the frame rate. Posts from the main thread go straight into the queue; those from
 * other threads wait in a locked list until the next read of the queue. In playback mode recorded
 * events take the place of live ones. Init must succeed before frames are run or the mode is set,
 * since both use the record and playback object.
 */
#include "engine/core/event/event_manager.h"

#include <algorithm>
#include <utility>

#include "engine/core/event/event_record_playback.h"
#include "engine/core/event/event_stream.h"
#include "engine/core/event/event_stream_playback.h"
#include "engine/core/event/time_source.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/system/kind_table.h"
#include "engine/core/system/system.h"
#include "platform/os/clock.h"
#include "platform/os/contract.h"

namespace ormo {

CEventManager::CEventManager(const EventScriptFactory& scripts) : m_scripts(scripts) {}

CEventManager::~CEventManager() {
    // While every member is still whole, since what dies here may call back.
    CEventManager::Clear();
    CEventManager::ClearEventQueue();
}

// A second call answers true at once, without a new seed. On failure nothing has been set, so Init
// can be called again.
bool CEventManager::Init() {
    if (m_pRecordPlayback) return true;
    const auto system = GetSystemPtr<CSystem>();
    const auto streams = GetSystemPtr<CStreamManager>();
    if (!system || !streams) return false;
    m_pRecordPlayback = std::make_unique<CEventRecordPlayback>(*this, *system->GetRandom(), *streams);
    system->GetRandom()->SetSeed(GetTimeMs());
    return true;
}

void CEventManager::Run() {
    m_bRunning = true;
    // GetElapsedMs and the event stamps count from here. A Stop takes effect once the frame under
    // way has ended.
    m_uStartMs = GetTimeMs();
    while (m_bRunning) {
        // The clock hasn't moved: spinning on it would burn a core and flood a run record with readings.
        if (RunFrame() == 0) platform::Sleep(1);
    }
}

// Dispatching comes after the updates, so what a timer or a stream posts can still go out in this
// frame. The wait counts from the frame's start, so the work done is part of it and not added to
// it.
float CEventManager::RunFrame() {
    ORMO_CHECK_MAIN_THREAD();
    const uint32_t frameStartMs = GetTimeMs();
    const float seconds = MeasureFrameTime();
    UpdateTimers(seconds);
    UpdateStreamPlaybacks(seconds);
    for (const auto stopwatch : m_stopwatches) stopwatch->Advance(seconds);
    DispatchEvents();
    WaitForFrameRate(frameStartMs);
    return seconds;
}

// The first frame has no earlier tick and measures 0. Later ones measure from the previous tick,
// less the pauses in between: a tick at 1000 ms, the next at 1250 ms and a pause of 0.1 s give
// 0.15 s. A pause still open is ended here, so it doesn't outlast the next frame.
float CEventManager::MeasureFrameTime() {
    const uint32_t now = GetTimeMs();
    const float seconds = GetTimeSeconds(m_uLastTickMs.value_or(now), now);
    m_uLastTickMs = now;
    (void)Resume();  // None open is the usual case: then there is no pause to count.
    // Resume may read the clock later than `now`, so the pause can come out longer than the frame;
    // the lower bound keeps time from running backwards.
    return std::max(seconds - std::exchange(m_fPausedSeconds, 0.0f), 0.0f);
}

// At 60 frames per second the target is about 16.7 ms. After 10 ms of work it sleeps in steps of 1
// ms until less than 1 ms is left, here at 16 ms. A rate of 0 or below means no wait.
void CEventManager::WaitForFrameRate(uint32_t frameStartMs) {
    if (!(m_fFrameRate > 0)) return;
    const float targetMs = 1 / m_fFrameRate * 1000;
    while (targetMs - GetTimeSeconds(frameStartMs, GetTimeMs()) * 1000 >= 1) platform::Sleep(1);
}

// A second Pause is refused and leaves the first start time in place.
bool CEventManager::Pause() {
    if (m_uPauseStartMs) return false;
    m_uPauseStartMs = GetTimeMs();
    return true;
}

// Pauses add up until the next frame takes them off: 0.2 s and 0.3 s within one frame make 0.5 s.
// False when no pause was open.
bool CEventManager::Resume() {
    const auto pauseStartMs = std::exchange(m_uPauseStartMs, std::nullopt);
    if (pauseStartMs) m_fPausedSeconds += GetTimeSeconds(*pauseStartMs, GetTimeMs());
    return pauseStartMs.has_value();
}

// Unsigned subtraction stays right when the clock wraps: a start at 4294967290 and a reading of 10
// give 16 ms.
uint32_t CEventManager::GetElapsedMs() {
    return GetTimeMs() - m_uStartMs;
}

bool CEventManager::IsReplacedByPlayback(const Event& event, bool live) const {
    // Closing the window, or the signal that asks the game to end, is still heard: a playback can always be quit.
    return live && m_bRunning && m_eMode == kEventModePlayback && !event.Is(CLASS_RENDER_TARGET, IEVENT_RT_CLOSE);
}

// Another thread only leaves its event in the list, because the mode, the running flag and the
// queue belong to the main thread. An event that a playback replaces is dropped before the clock
// is read for its stamp.
void CEventManager::PostEvent(const Event& event, bool live) {
    if (!platform::IsMainThread()) return PostElsewhere(event, live, true);
    if (IsReplacedByPlayback(event, live)) return;
    Event stamped = event;
    // A playback never stamps a live event, so that reading must stay out of the record.
    stamped.timestamp = m_bRunning ? GetTimeMsEx(!live) - m_uStartMs : 0;
    m_queue.Push(std::move(stamped), live);
}

// Keeps the timestamp that the caller gave, on either thread.
void CEventManager::PostEventAt(const Event& event, bool live) {
    if (!platform::IsMainThread()) return PostElsewhere(event, live, false);
    if (!IsReplacedByPlayback(event, live)) m_queue.Push(event, live);
}

void CEventManager::PostElsewhere(const Event& event, bool live, bool stampOnArrival) {
    const std::lock_guard lock(m_elsewhereLock);
    m_postedElsewhere.push_back({event, live, stampOnArrival});
    // Set after the event is in the list; the release pairs with the acquire in
    // TakePostedElsewhere.
    m_bPostedElsewhere.store(true, std::memory_order_release);
}

void CEventManager::TakePostedElsewhere(uint32_t nowMs) {
    // An event that comes just after this test keeps the flag set and is taken by the next read.
    if (!m_bPostedElsewhere.load(std::memory_order_acquire)) return;
    {
        const std::lock_guard lock(m_elsewhereLock);
        m_bPostedElsewhere.store(false, std::memory_order_relaxed);
        // The second list was emptied at the end of the last call, so the posting threads get back
        // an empty list with its memory.
        m_postedElsewhere.swap(m_arrivedElsewhere);
    }
    for (PostedElsewhere& posted : m_arrivedElsewhere) {
        // With the reading that this read of the queue took: one of its own would go into a record at a moment that
        // the other thread chose.
        if (posted.stampOnArrival) posted.event.timestamp = m_bRunning ? nowMs : 0;
        if (!IsReplacedByPlayback(posted.event, posted.live)) m_queue.Push(std::move(posted.event), posted.live);
    }
    // Outside the lock: the events' objects may go with them, and post more as they do.
    m_arrivedElsewhere.clear();
}

// Goes past the queue, the stamp and the record. Without a receiver the event counts as passed.
int32_t CEventManager::DeliverEvent(const Event& event, IEventReceiver* receiver) {
    return receiver ? receiver->OnEvent(event) : kEventPassed;
}

// An event has left the queue before its receivers see it, so they may post or clear the queue
// meanwhile. Sources are polled again before each event.
void CEventManager::DispatchEvents() {
    ORMO_CHECK_MAIN_THREAD();
    while (const auto event = PopDueEvent()) DispatchEvent(*event);
}

std::optional<Event> CEventManager::PopDueEvent() {
    const uint32_t nowMs = GetElapsedMs();
    for (IEventSource* source : m_sources) source->Poll();
    TakePostedElsewhere(nowMs);

    // A recorded event goes ahead of the queue and isn't recorded again.
    if (auto recorded = m_pRecordPlayback->PopRecordedEvent(nowMs)) return recorded;
    auto due = m_queue.PopDue(nowMs);
    if (!due) return std::nullopt;
    // Recorded on leaving the queue, so the record has the order of delivery. Events posted with
    // `live` false stay out of it, as a playback doesn't replace them.
    if (due->live) m_pRecordPlayback->RecordEvent(due->event);
    // Once the record's own end has stopped the run, a close that comes with it stops nothing.
    if (due->live && m_bRunning && m_eMode == kEventModePlayback && due->event.Is(CLASS_RENDER_TARGET, IEVENT_RT_CLOSE))
        m_bPlaybackStopped = true;
    return std::move(due->event);
}

std::optional<uint32_t> CEventManager::GetRecordFullAt() const {
    return m_eMode == kEventModeRecord ? m_pRecordPlayback->GetRecordFullAt() : std::nullopt;
}

// Priorities run from the highest down, and a receiver that consumes the event ends the walk for
// the lower ones too.
void CEventManager::DispatchEvent(const Event& event) {
    const auto entry = m_receivers.find(event.eventClass);
    if (entry == m_receivers.end()) return;
    for (const auto& receivers : entry->second) {
        for (const auto receiver : receivers) {
            if (receiver->OnEvent(event) == kEventConsumed) return;
        }
    }
}

void CEventManager::ClearEventQueue() {
    std::vector<PostedElsewhere> dropped;  // They die outside the lock, as the queue's do outside the queue.
    {
        const std::lock_guard lock(m_elsewhereLock);
        m_bPostedElsewhere.store(false, std::memory_order_relaxed);
        dropped.swap(m_postedElsewhere);
    }
    m_queue.Clear();
}

// The list index is the priority counted down from the highest, so kHighestReceiverPriority lands
// at 0 and is offered the event first.
uint32_t CEventManager::RegisterReceiverWithPriority(EventClassList classes, IEventReceiver* receiver,
                                                     int32_t priority) {
    ORMO_CHECK_MAIN_THREAD();
    if (receiver && priority >= kLowestReceiverPriority && priority <= kHighestReceiverPriority) {
        for (const uint32_t eventClass : classes)
            m_receivers[eventClass][kHighestReceiverPriority - priority].Append(receiver);
    }
    return static_cast<uint32_t>(classes.size());
}

// A receiver can be listed under several classes and priorities, so each list is searched.
void CEventManager::UnregisterReceiver(IEventReceiver* receiver) {
    for (auto& [eventClass, entry] : m_receivers) {
        for (auto& receivers : entry) receivers.RemoveAll([&](const auto& listed) { return listed == receiver; });
    }
}

// The list holds plain pointers and keeps no source alive: remove a source before it dies. One
// added twice is polled once.
void CEventManager::AddEventSource(IEventSource* source) {
    if (source) m_sources.AppendUnique(source);
}

// The last poll comes after disabling, so what the source had gathered is still posted. A source
// that isn't listed is left untouched.
void CEventManager::RemoveEventSource(IEventSource* source) {
    if (!m_sources.Remove(source)) return;
    source->SetEnabled(false);
    source->Poll();
}

OrmoPtr<IEventSource> CEventManager::FindEventSource(uint32_t key, uint32_t index) {
    for (IEventSource* source : m_sources.Items()) {
        // The index is counted down only on a match: with index 1 the first match lowers it to 0
        // and the second is returned.
        if ((source->GetIdentity() == key || source->GetEventClass() == key) && index-- == 0) return source;
    }
    return nullptr;
}

OrmoPtr<IResource> CEventManager::CreateEventScript(std::string_view name) {
    return CallRegistered(m_scripts.createScript, "event scripts", name);
}

OrmoPtr<IEventScriptPlayer> CEventManager::CreateEventScriptPlayer(IObject* owner) {
    return CallRegistered(m_scripts.createPlayer, "event script players", owner);
}

OrmoPtr<ITimer> CEventManager::CreateTimer() {
    return CreateObject<CTimer>();
}

void CEventManager::AddTimer(ITimer* timer) {
    if (!timer) return;
    timer->SetEnabled(true);
    m_timers.Append(timer);
    SendTimerEvent(*timer, TIMER_INSTALL);
}

// A timer removed during its own update is only marked, and UpdateTimers removes it once the
// update returns. Otherwise it goes at once; a timer that isn't listed sends no event.
void CEventManager::RemoveTimer(ITimer* timer) {
    if (TimerUpdate* update = FindTimerUpdate(timer)) {
        update->removeAfterwards = true;
    } else if (m_timers.Contains(timer)) {
        // The list may hold the last reference, and the timer is still needed for the event.
        const OrmoPtr<ITimer> held = timer;
        m_timers.Remove(timer);
        SendTimerEvent(*timer, TIMER_UNINSTALL);
    }
}

/// The outermost of the timer's updates that are under way.
CEventManager::TimerUpdate* CEventManager::FindTimerUpdate(const ITimer* timer) {
    const auto found = std::ranges::find(m_timerUpdates, timer, &TimerUpdate::timer);
    // Points into the vector, so it is good only until the next update begins or ends.
    return found == m_timerUpdates.end() ? nullptr : &*found;
}

void CEventManager::UpdateTimers(float seconds) {
    for (const auto timer : m_timers) {
        // A nested tick doesn't update a timer that is already marked for removal.
        if (const TimerUpdate* outer = FindTimerUpdate(timer); outer && outer->removeAfterwards) continue;
        m_timerUpdates.push_back({timer});
        timer->Update(seconds);
        // Nested updates have taken their entries off again, so the last entry is this one's. The
        // mark sits on the timer's outermost entry; once that is popped, RemoveTimer finds no
        // update and really removes the timer.
        const bool remove = m_timerUpdates.back().removeAfterwards;
        m_timerUpdates.pop_back();
        if (remove) RemoveTimer(timer);
    }
}

OrmoPtr<IStopwatch> CEventManager::CreateStopwatch(StopwatchMode mode) {
    return CreateObject<CStopwatch>(mode);
}

void CEventManager::AddStopwatch(IStopwatch* stopwatch) {
    if (stopwatch) m_stopwatches.Append(stopwatch);
}

void CEventManager::RemoveStopwatch(IStopwatch* stopwatch) {
    m_stopwatches.Remove(stopwatch);
}

OrmoPtr<IEventStream> CEventManager::CreateEventStream() {
    return CreateObject<CEventStream>();
}

OrmoPtr<IEventStreamPlayback> CEventManager::CreateEventStreamPlayback(std::string_view name) {
    return CreateObject<CEventStreamPlayback>(*this, name);
}

void CEventManager::AddEventStreamPlayback(IEventStreamPlayback* playback) {
    if (!playback) return;
    playback->Run();
    // One that is restarted before the next tick is still listed, and must not advance twice.
    m_streamPlaybacks.AppendUnique(playback);
}

void CEventManager::RemoveEventStreamPlayback(IEventStreamPlayback* playback) {
    m_streamPlaybacks.Remove(playback);
}

void CEventManager::UpdateStreamPlaybacks(float seconds) {
    for (const auto playback : m_streamPlaybacks) {
        playback->Advance(seconds);
        if (playback->IsFinished()) RemoveEventStreamPlayback(playback);
    }
}

// Timers go without a TIMER_UNINSTALL. Event sources and queued events stay.
void CEventManager::Clear() {
    m_timers.Clear();
    m_streamPlaybacks.Clear();
    for (auto& [eventClass, entry] : m_receivers) {
        for (auto& receivers : entry) receivers.Clear();
    }
    m_stopwatches.Clear();
}

// Refused while running, for the mode already set, or when the record can't be started; the old
// mode then stays.
bool CEventManager::SetMode(EventMode mode, std::string_view fileName, std::string* why) {
    if (m_bRunning || mode == m_eMode || !m_pRecordPlayback->Start(mode, fileName, why)) return false;
    // Tested before the new mode is stored: what a playback left in the queue must not reach the
    // next run.
    if (m_eMode == kEventModePlayback) ClearEventQueue();
    m_eMode = mode;
    m_bPlaybackStopped = false;
    // A record starts from a frame time of 0, and readings of the real clock mean nothing beside recorded ones.
    m_uLastTickMs.reset();
    m_uPauseStartMs.reset();
    m_fPausedSeconds = 0;
    return true;
}

}  // namespace ormo
