#include "engine/core/event/event_stream_playback.h"

#include <algorithm>
#include <utility>

#include "engine/core/container/small_snapshot.h"
#include "engine/core/event/ievent_manager.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr size_t kEventsOnStack = 16;

/// Asked only where contracts are checked.
[[maybe_unused]] bool IsSortedByTime(const IEventStream* stream) {
    if (!stream) return true;
    const auto events = stream->GetEvents()->Items();
    return std::ranges::is_sorted(events, {}, [](const OrmoPtr<IStreamEvent>& event) { return event->GetTime(); });
}

}  // namespace

CEventStreamPlayback::CEventStreamPlayback(IEventManager& manager, std::string_view name)
    : m_manager(&manager), m_strName(name) {
    manager.AddEventSource(this);
}

CEventStreamPlayback::~CEventStreamPlayback() {
    // The removal's last poll delivers the events of a final step.
    if (const auto manager = m_manager.Lock()) manager->RemoveEventSource(this);
}

float CEventStreamPlayback::GetDuration() const {
    return m_pStream ? m_pStream->GetDuration() : 0;
}

void CEventStreamPlayback::SetStream(IEventStream* stream) {
    ORMO_CHECK_MSG(IsSortedByTime(stream), "stream \"%.*s\" is not sorted", static_cast<int>(stream->GetName().size()),
                   stream->GetName().data());
    m_pStream = stream;
    m_uNextEvent = 0;
    m_fTime = 0;
    m_due.clear();
}

OrmoPtr<IElementSeq> CEventStreamPlayback::GetEventCode(uint32_t index) const {
    const auto event = m_pStream ? m_pStream->GetEvents()->Get(index) : nullptr;
    return event ? event->GetCode() : nullptr;
}

void CEventStreamPlayback::Run() {
    // One that is running goes on as it is: the events that it has passed would otherwise go out a second time.
    if (!m_pStream || m_bRunning) return;
    m_uNextEvent = 0;
    CSceneElement::Run();
    Advance(0);
}

void CEventStreamPlayback::Advance(float seconds) {
    if (!m_bRunning || m_bPaused || !m_pStream || m_uNextEvent >= m_pStream->GetEventCount()) return;
    const float step = seconds * m_fRate;
    m_fTime += step;
    if (step < 0) {
        RewindEvents();
    } else {
        CollectDueEvents();
    }
    if (m_fTime < GetDuration()) {
        SendSceneEvent(SCENE_ADVANCE);
    } else {
        EndRun();
    }
}

void CEventStreamPlayback::CollectDueEvents() {
    const auto events = m_pStream->GetEvents()->Items();
    while (m_uNextEvent < events.size() && events[m_uNextEvent]->GetTime() <= m_fTime)
        m_due.push_back(events[m_uNextEvent++]);
}

void CEventStreamPlayback::RewindEvents() {
    const auto events = m_pStream->GetEvents()->Items();
    while (m_uNextEvent > 0 && events[m_uNextEvent - 1]->GetTime() > m_fTime) --m_uNextEvent;
}

void CEventStreamPlayback::EndRun() {
    if (m_uLoopCount == 1) {
        m_fTime = GetDuration();
        m_bRunning = false;
        SendSceneEvent(SCENE_STOP);
        return;
    }
    if (m_uLoopCount != kLoopForever) --m_uLoopCount;
    m_fTime = 0;
    m_uNextEvent = 0;
    SendSceneEvent(SCENE_RUN);
}

uint32_t CEventStreamPlayback::Poll() {
    if (m_due.empty()) return 0;
    // Only locals from here on: a target may release this playback or poll it again, and the destructor polls too.
    // A step's few events go on the stack, and the list keeps its room for the next step.
    using Snapshot = CSmallSnapshot<OrmoPtr<IStreamEvent>, kEventsOnStack>;
    const Snapshot due(Snapshot::Take(), m_due);
    const auto manager = m_manager.Lock();
    const auto sceneFile = m_sceneFile.Lock();
    const uint32_t identity = GetIdentity();

    uint32_t posted = 0;
    for (IStreamEvent* streamEvent : due) {
        Event event = streamEvent->GetEvent();
        if (const std::string& targetName = streamEvent->GetTargetName(); !targetName.empty()) {
            const auto target = sceneFile ? sceneFile->FindEventTarget(targetName) : nullptr;
            if (target) target->SendToListeners(event);
        } else if (manager) {
            event.deviceID = identity;
            manager->PostEvent(event);
            ++posted;
        }
    }
    return posted;
}

}  // namespace ormo
