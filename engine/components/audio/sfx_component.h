/*
 * Keeps a list of slots along with the state of the plays made from it. Playing by name and
 * playing by index both end in Play, and null slots are allowed on the way, so lookups need no
 * check of their own. Volume, the 3D switch and the distances are stored here and applied when a
 * sound starts; distances and parameters also reach one that already plays.
 */
#pragma once

#include <vector>

#include "engine/components/audio/isfx_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class IEventManager;
class IRandom;
class ITimer;

class CSfxComponent : public CComponentImpl<CSfxComponent, ISfxComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CSfxComponent>& table);

    // Takes the retrigger timer out of the event manager, in case OnRemove was never called.
    ~CSfxComponent() override { RemoveTimer(); }

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    void Update(float seconds) override;
    // Follows once more after Update, so a move of the owner between the two still shows in the
    // sound's position.
    void Render(ICamera*) override { FollowOwner(); }
    void OnRemove() override;
    int32_t OnEvent(const Event& event) override;

    void SetSlotCount(uint32_t count) override;
    uint32_t GetSlotCount() const override { return static_cast<uint32_t>(m_slots.size()); }
    void AddSlot(ISfxSlot* slot) override;
    OrmoPtr<ISfxSlot> FindSlot(std::string_view name) const override { return GetSlot(FindSlotIndex(m_slots, name)); }
    OrmoPtr<ISfxSlot> GetSlot(uint32_t index) const override { return GetSlotAt(m_slots, index); }
    // Relies on FindSlotIndex giving an index outside the list for an unknown name, which
    // RemoveSlotAt then refuses.
    [[nodiscard]] bool RemoveSlot(std::string_view name) override { return RemoveSlotAt(FindSlotIndex(m_slots, name)); }
    [[nodiscard]] bool RemoveSlotAt(uint32_t index) override { return EraseSlotAt(m_slots, index); }

    void PlaySlot(std::string_view name, int32_t loopCount) override { Play(PickSlot(name), loopCount); }
    void PlaySlotAt(uint32_t index, int32_t loopCount) override { Play(GetSlot(index), loopCount); }
    void StopAll() override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override { return m_bPaused; }
    [[nodiscard]] bool IsActive() const override { return m_bActive; }

    void SetVolume(float volume) override { m_fVolume = volume; }
    float GetVolume() const override { return m_fVolume; }
    // Read by Start, so a change counts from the next play and leaves a running sound as it is.
    void Set3D(bool is3D) override { m_b3D = is3D; }
    [[nodiscard]] bool Is3D() const override { return m_b3D; }
    void SetMinDistance(float distance) override;
    float GetMinDistance() const override { return m_fMinDistance; }
    void SetMaxDistance(float distance) override;
    float GetMaxDistance() const override { return m_fMaxDistance; }

    void SetParamA(float value) override { SetParam(m_fParamA, value); }
    float GetParamA() const override { return m_fParamA; }
    void SetParamB(float value) override { SetParam(m_fParamB, value); }
    float GetParamB() const override { return m_fParamB; }
    void SetParamC(float value) override { SetParam(m_fParamC, value); }
    float GetParamC() const override { return m_fParamC; }

private:
    /// What one play drew from a slot's settings.
    struct Draw {
        float volume, pan, panAngle, pitch;
    };

    OrmoPtr<ISfxSlot> PickSlot(std::string_view name);
    void Play(OrmoPtr<ISfxSlot> slot, int32_t loopCount);
    Draw DrawValues(const SfxSettings& settings) const;
    void Start(I3dSound& sound, const Draw& draw, uint32_t loopCount);
    void ScheduleRetrigger(const SfxSettings& settings);
    void OnPlayEvent(const Event& event);
    void RemoveTimer();

    /// The last slot's sound if it plays, else null.
    OrmoPtr<I3dSound> GetPlayingSound() const;
    OrmoPtr<I3dSound> GetPlaying3DSound() const;
    void FollowOwner();
    void PlaceAtOwner(I3dSound& sound) const;
    void SetParam(float& param, float value);

    std::vector<OrmoPtr<ISfxSlot>> m_slots;
    std::vector<ISfxSlot*> m_candidates;  ///< PickSlot's scratch list.
    // The slot whose sound follows the owner and receives changed distances and parameters. Null
    // before the first play and after StopAll.
    OrmoPtr<ISfxSlot> m_pLastSlot;
    OrmoPtr<IRandom> m_pRandom;
    // Weak, so that the component doesn't keep the event manager alive and RemoveTimer can tell
    // when it is gone.
    OrmoWeakPtr<IEventManager> m_pEvents;
    OrmoPtr<ITimer> m_pRetriggerTimer;
    // Raised by each ScheduleRetrigger and lowered by each tick that plays. Above 0 it keeps the
    // component active through the silence between two plays.
    int32_t m_iPendingRetriggers = 0;
    bool m_b3D = false;
    // Set by Start, cleared by StopAll and worked out anew by each Update.
    bool m_bActive = false;
    bool m_bPaused = false;
    bool m_bSkipNextPlay = false;  ///< A retriggering sound begins a scene with its delay.
    float m_fVolume = 1;
    float m_fMinDistance = 0;
    float m_fMaxDistance = 5000;
    float m_fParamA = 0;
    float m_fParamB = 0;
    float m_fParamC = 0;
};

}  // namespace ormo
