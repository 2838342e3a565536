/// Plays an event stream against the clock. `IEventManager::CreateEventStreamPlayback` makes one; either add it to the
/// event manager or run and advance it yourself. Due events leave at the event manager's next poll.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event/ievent_stream.h"
#include "engine/core/event/scene_element.h"

namespace ormo {

class IEventManager;

/// What a playback needs of a scene file: the objects that stream events name as their target.
class IEventTargetFinder : public virtual IObject {
public:
    /// The playback hands the event to the result's `SendToListeners`. Null drops it.
    virtual OrmoPtr<ISceneElement> FindEventTarget(std::string_view name) = 0;
};

/// Events without a target are posted with the playback's identity as their device. A negative frame time rewinds:
/// nothing goes out, and the events passed go out again later. A playback of an empty stream never ends.
class IEventStreamPlayback : public virtual ISceneElement {
public:
    /// Starts over at time 0, dropping undelivered events, but doesn't stop a running playback. The stream must be
    /// sorted.
    virtual void SetStream(IEventStream* stream) = 0;
    virtual OrmoPtr<IEventStream> GetStream() const = 0;
    /// Held weakly.
    virtual void SetSceneFile(IEventTargetFinder* sceneFile) = 0;
    virtual OrmoPtr<IEventTargetFinder> GetSceneFile() const = 0;
    /// The code block of the stream's event at `index`; null when there is no such event.
    virtual OrmoPtr<IElementSeq> GetEventCode(uint32_t index) const = 0;
    [[nodiscard]] virtual bool IsFinished() const = 0;
};

class CEventStreamPlayback : public CSceneElement, public virtual IEventStreamPlayback, public virtual IEventSource {
public:
    /// Is one of the manager's sources for as long as both live.
    CEventStreamPlayback(IEventManager& manager, std::string_view name);
    ~CEventStreamPlayback() override;

    float GetDuration() const override;
    void Run() override;
    void Advance(float seconds) override;

    void SetStream(IEventStream* stream) override;
    OrmoPtr<IEventStream> GetStream() const override { return m_pStream; }
    void SetSceneFile(IEventTargetFinder* sceneFile) override { m_sceneFile = sceneFile; }
    OrmoPtr<IEventTargetFinder> GetSceneFile() const override { return m_sceneFile.Lock(); }
    OrmoPtr<IElementSeq> GetEventCode(uint32_t index) const override;
    [[nodiscard]] bool IsFinished() const override { return !IsRunning(); }

    uint32_t GetSourceId() const override { return 0; }
    uint32_t GetEventClass() const override { return CLASS_UNKNOWN; }
    std::string_view GetName() const override { return m_strName; }
    void SetEnabled(bool) override {}
    [[nodiscard]] bool IsEnabled() const override { return true; }
    void SetDeviceID(uint32_t id) override { m_uDeviceID = id; }
    uint32_t GetDeviceID() const override { return m_uDeviceID; }
    uint32_t Poll() override;

private:
    void CollectDueEvents();
    void RewindEvents();
    void EndRun();

    OrmoPtr<IEventStream> m_pStream;
    uint32_t m_uNextEvent = 0;
    OrmoWeakPtr<IEventManager> m_manager;  // weak, since the manager holds its running playbacks
    std::string m_strName;
    uint32_t m_uDeviceID = 0;
    std::vector<OrmoPtr<IStreamEvent>> m_due;
    OrmoWeakPtr<IEventTargetFinder> m_sceneFile;
};

}  // namespace ormo
