/*
 * Turns property values and events into playing sounds. A play goes from a name through PickSlot,
 * or straight from an index, to Play, which draws the random values and hands them to Start to set
 * up and run the sound. A slot with a retrigger delay also arms the component's one timer, whose
 * tick comes back through OnEvent as another play. Update, the distance setters and the parameter
 * setters reach the sound through the last slot played. Init has to succeed first, because Play
 * does nothing without the random source.
 */
#include "engine/components/audio/sfx_component.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "engine/audio/isound.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/io/file_fault.h"
#include "engine/core/io/path.h"
#include "engine/core/property/property_value.h"
#include "engine/core/system/log.h"
#include "engine/core/system/random.h"
#include "engine/core/system/system.h"
#include "engine/render/core/iframe.h"
#include "engine/resource/resource_manager.h"

namespace ormo {
namespace {

constexpr float kSecondsPerMillisecond = 0.001f;

class CSfxSlot : public CSlotImpl<ISfxSlot> {
public:
    CSfxSlot() { SetName("chirp"); }

    void SetResource(std::string_view path) override {
        // A sound that is already there stays, and only SetSound can replace it. After a failed
        // load the slot still has none, so a later path gets its own try.
        if (m_pSound || path.empty()) return;
        CSlotImpl::SetResource(path);
        // The given extension doesn't decide the format: "steps/walk.wav" is cut to "steps/walk",
        // which is tried as ".mp3" first and as ".wav" second.
        const std::string stem = NormalizePathSeparators(path.substr(0, GetExtensionPos(path)));
        const auto resources = GetSystemPtr<CResourceManager>();
        std::string fault;
        for (const char* extension : {".mp3", ".wav"}) {
            const std::string file = stem + extension;
            // The looping state is read here, at load time, so it has to be set before the
            // resource path. DeclareProperties lists the two in that order.
            m_pSound = QueryPtr<I3dSound>(resources->Load(file, m_settings.loopingState != 0));
            if (m_pSound) return;
            // The file that is there, in whatever state, tells more than the one that isn't.
            const std::string what = DescribeFileFault(file);
            if (fault.empty() || what != "is missing") {
                fault = "'" + std::string(path.substr(0, GetExtensionPos(path))) + extension + "' " + std::string(what);
            }
        }
        LogError("Unable to load sound slot '%s' resource '%s'! %s.\n", GetName().c_str(), GetResource().c_str(),
                 fault.c_str());
    }

    void SetSound(I3dSound* sound) override { m_pSound = sound; }
    OrmoPtr<I3dSound> GetSound() const override { return m_pSound; }
    SfxSettings& GetSettings() override { return m_settings; }
    int32_t GetPlayCount() const override { return m_iPlayCount; }
    void SetPlayCount(int32_t count) override { m_iPlayCount = count; }

private:
    OrmoPtr<I3dSound> m_pSound;
    SfxSettings m_settings;
    int32_t m_iPlayCount = 0;
};

/// `select(settings)` answers a reference to the field.
template <class T, class Select>
void AddSetting(CPropertyDeclarer<CSfxComponent>& table, std::string_view key, Select select) {
    // std::invoke lets `select` be either a pointer to a member of SfxSettings or a callable. The
    // getter's lambda has no reference in its return type, so it hands out a copy, while the
    // setter writes through the reference.
    table.AddToSlots<T>(
        key, [select](ISfxSlot& slot) { return std::invoke(select, slot.GetSettings()); },
        [select](ISfxSlot& slot, T value) { std::invoke(select, slot.GetSettings()) = value; });
}

void AddRangedSetting(CPropertyDeclarer<CSfxComponent>& table, SfxValue SfxSettings::*value, std::string_view key,
                      std::string_view minKey, std::string_view maxKey) {
    // This helper may capture by reference because it is only used within this call. The accessor
    // inside it is stored in the table and outlives the call, so it copies both member pointers.
    const auto add = [&](std::string_view name, float SfxValue::*field) {
        // Two member pointers are applied in turn, for example `volume` and then `min` for
        // "volMin". The explicit float& is needed, since a plain lambda would return a copy and
        // the setter would have no field to assign to.
        AddSetting<float>(table, name, [=](SfxSettings& settings) -> float& { return settings.*value.*field; });
    };
    add(key, &SfxValue::fixed);
    add(minKey, &SfxValue::min);
    add(maxKey, &SfxValue::max);
}

/// Leaves the slots that the pick type of the last one allows.
void NarrowCandidates(std::vector<ISfxSlot*>& candidates) {
    // Needs at least one candidate, as the result is dereferenced at once. PickSlot calls this
    // with two or more, so a slot is left after the erase below.
    const auto mostPlayed = std::ranges::max_element(candidates, {}, &ISfxSlot::GetPlayCount);
    // Kept as a number because the branches below change the counts and the list that the iterator
    // points into.
    const int32_t highestCount = (*mostPlayed)->GetPlayCount();
    const auto isMostPlayed = [&](const ISfxSlot* slot) { return slot->GetPlayCount() == highestCount; };

    const uint32_t pickType = candidates.back()->GetSettings().pickType;
    // With this type a count of 1 marks the slot played last. From counts 0, 1, 0 the middle slot
    // is set back to 0 and left out, and PickSlot then raises one of the other two to 1. At the
    // first play all counts are 0 and nothing is left out.
    if (pickType == kSfxPickNoRepeat && highestCount > 0) {
        (*mostPlayed)->SetPlayCount(0);
        candidates.erase(mostPlayed);
    } else if (pickType == kSfxPickEachOnce && !std::ranges::all_of(candidates, isMostPlayed)) {
        std::erase_if(candidates, isMostPlayed);
    }
}

}  // namespace

void CSfxComponent::DeclareProperties(CPropertyDeclarer<CSfxComponent>& table) {
    using C = CSfxComponent;
    table.Slots("numSfx", "sfx", &C::GetSlotCount, &C::SetSlotCount);
    table.Add<uint32_t>("is3d", &C::Is3D, &C::Set3D);
    table.Add<float>("distMin", &C::GetMinDistance, &C::SetMinDistance);
    table.Add<float>("distMax", &C::GetMaxDistance, &C::SetMaxDistance);
    table.AddToSlots<std::string>("Name", &ISlot::GetName, &ISlot::SetName);
    AddSetting<uint32_t>(table, "loopingState", &SfxSettings::loopingState);
    AddSetting<uint32_t>(table, "retriggerMin", &SfxSettings::retriggerMin);
    AddSetting<uint32_t>(table, "retriggerMax", &SfxSettings::retriggerMax);
    AddSetting<uint32_t>(table, "pickType", &SfxSettings::pickType);
    AddRangedSetting(table, &SfxSettings::volume, "volume", "volMin", "volMax");
    AddRangedSetting(table, &SfxSettings::panAngle, "sPan", "sPMin", "sPMax");
    AddRangedSetting(table, &SfxSettings::pan, "pan", "pMin", "pMax");
    AddRangedSetting(table, &SfxSettings::pitch, "pitch", "pitMin", "pitMax");
    table.AddToSlots<std::string>("ResourcePath", &ISlot::GetResource, &ISlot::SetResource);
}

bool CSfxComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached)) return false;
    const auto events = GetSystemPtr<CEventManager>();
    const auto services = GetSystemPtr<CSystem>();
    // The services are checked before any state changes, so a failure here leaves an earlier timer
    // in place.
    if (!GetSystemPtr<CResourceManager>() || !events || !services) return false;
    m_pRandom = services->GetRandom();
    m_fParamA = m_fParamB = m_fParamC = 0;
    m_b3D = m_bActive = false;

    // A repeated Init would otherwise leave the old timer registered. It has to go while m_pEvents
    // still refers to the manager that it was added to.
    RemoveTimer();
    m_pEvents = events;
    m_pRetriggerTimer = events->CreateTimer();
    if (!m_pRetriggerTimer) return false;
    events->AddTimer(m_pRetriggerTimer);
    m_pRetriggerTimer->SetReceiver(CreateObject<CEventReceiverProxy<CSfxComponent>>(this));
    // The timer stays off until ScheduleRetrigger gives it a rate.
    m_pRetriggerTimer->SetEnabled(false);
    if (IsInPlay(detached)) ListenToOwner();
    return true;
}

void CSfxComponent::Update(float) {
    FollowOwner();
    // A slot can lose its sound through SetSound(nullptr); such a slot is let go here.
    if (m_pLastSlot && !m_pLastSlot->GetSound()) m_pLastSlot.Reset();
    m_bActive = GetPlayingSound() || m_iPendingRetriggers > 0;
}

void CSfxComponent::OnRemove() {
    CGameComponent::OnRemove();
    RemoveTimer();
}

int32_t CSfxComponent::OnEvent(const Event& event) {
    if (event.Is(CLASS_OBJECT, OBJECT_PLAY_SFX)) {
        OnPlayEvent(event);
    } else if (event.Is(CLASS_OBJECT, OBJECT_STOP_SFX)) {
        StopAll();
    } else if (event.Is(CLASS_SCENE, SCENE_BEGIN)) {
        // Set before the play, so that a slot with a retrigger delay is only scheduled by it and
        // is first heard after the delay.
        m_bSkipNextPlay = true;
        PlaySlotAt(event.elementID, kSampleLoopForever);
    } else if (event.Is(CLASS_TIMER, TIMER_TICK)) {
        // The play may schedule the next retrigger before this one is taken off, so the count goes
        // 1, 2, 1 while the chain goes on and 1, 0 when it ends. The timer isn't switched off
        // then; later ticks find a count of 0 and do nothing.
        if (m_iPendingRetriggers > 0 && m_bActive) {
            PlaySlotAt(0, kSampleLoopForever);
            --m_iPendingRetriggers;
        }
    } else {
        return kEventPassed;
    }
    return kEventConsumed;
}

void CSfxComponent::OnPlayEvent(const Event& event) {
    constexpr float kLargestLoopCount = 1e9f;
    // The bound keeps the conversion to an integer within range. A fraction is cut, so 2.7 becomes
    // 2, while 3e9 and NaN fail the comparison and become 1. A value of -1 passes and means the
    // slot's own loop count.
    const auto loopCount = static_cast<int32_t>(std::abs(event.value) < kLargestLoopCount ? event.value : 1);
    // Without an object the slot is chosen by index. An object that isn't a byte sequence plays
    // nothing.
    if (!event.object1) {
        PlaySlotAt(event.elementID, loopCount);
    } else if (const auto name = QueryPtr<IByteSeq>(event.object1)) {
        PlaySlot(ReadByteSeqString(name), loopCount);
    }
}

void CSfxComponent::SetSlotCount(uint32_t count) {
    ApplySlotCount(m_slots, count, [] { return CreateObject<CSfxSlot>(); });
}

void CSfxComponent::AddSlot(ISfxSlot* slot) {
    if (slot) m_slots.emplace_back(slot);
}

void CSfxComponent::StopAll() {
    // By index, since a sound's listener may change the slots.
    for (uint32_t index = 0; index < GetSlotCount(); ++index) {
        // The local pointer holds the sound for as long as Stop runs, even if a listener removes
        // its slot.
        if (const auto sound = m_slots[index]->GetSound()) sound->Stop();
    }
    m_pLastSlot.Reset();
    m_bActive = false;
}

void CSfxComponent::SetPaused(bool paused) {
    // Only a change reaches the sounds, and then those of all slots, not just the last one played.
    // Start checks the same flag.
    if (std::exchange(m_bPaused, paused) == paused) return;
    for (const auto& slot : m_slots) {
        if (const auto sound = slot->GetSound()) sound->SetPaused(paused);
    }
}

void CSfxComponent::SetMinDistance(float distance) {
    m_fMinDistance = distance;
    // The stored value serves the next Start; a 3D sound that already plays gets it at once.
    if (const auto sound = GetPlaying3DSound()) sound->SetMinDistance(distance);
}

void CSfxComponent::SetMaxDistance(float distance) {
    m_fMaxDistance = distance;
    if (const auto sound = GetPlaying3DSound()) sound->SetMaxDistance(distance);
}

OrmoPtr<ISfxSlot> CSfxComponent::PickSlot(std::string_view name) {
    m_candidates.clear();
    for (const auto& slot : m_slots) {
        // Plain pointers are enough, since m_slots owns the slots and the list is cleared at the
        // next pick before anything reads it.
        if (slot->GetName() == name) m_candidates.push_back(slot);
    }
    if (m_candidates.empty() || !m_pRandom) return nullptr;
    // A single match skips the narrowing, which could otherwise take away the only candidate. Its
    // play count isn't raised either.
    if (m_candidates.size() == 1) return m_candidates.front();

    NarrowCandidates(m_candidates);
    ISfxSlot* picked = m_candidates[m_pRandom->NextInt(static_cast<uint32_t>(m_candidates.size()))];
    picked->SetPlayCount(picked->GetPlayCount() + 1);
    return picked;
}

// Takes the slot by value so that it, and the settings referred to below, live on if the play
// changes the slot list. A null slot, which is what an unknown name gives, ends the call quietly.
void CSfxComponent::Play(OrmoPtr<ISfxSlot> slot, int32_t loopCount) {
    const OrmoPtr<I3dSound> sound = slot ? slot->GetSound() : nullptr;
    if (!sound || !m_pRandom) return;
    // Set before the checks below, so a play that leaves a running sound alone still makes its
    // slot the last one.
    m_pLastSlot = slot;
    const SfxSettings& settings = slot->GetSettings();
    const Draw draw = DrawValues(settings);
    const bool retriggers = settings.retriggerMax != 0;

    // The flag is only looked at for a slot that retriggers, and using it clears it. The delay
    // then takes the place of this play.
    if (retriggers && std::exchange(m_bSkipNextPlay, false)) return ScheduleRetrigger(settings);
    if (sound->IsPlaying() && !sound->IsRestartable()) return;
    Start(*sound, draw, loopCount == kSlotLoopCount ? settings.loopingState : static_cast<uint32_t>(loopCount));
    if (retriggers) ScheduleRetrigger(settings);
}

CSfxComponent::Draw CSfxComponent::DrawValues(const SfxSettings& settings) const {
    const auto draw = [&](const SfxValue& value) {
        // The marker is compared exactly, so a `min` that equals kSfxNotSet means the fixed value.
        // With `min` 0.5 and `max` 1 the draw lies between these, and a component volume of 0.5
        // brings the result to between 0.25 and 0.5.
        return value.min == kSfxNotSet ? value.fixed : m_pRandom->Range(value.min, value.max);
    };
    // The order has to match the fields of Draw. All four are floats, so a swap would compile and
    // go unnoticed.
    return {draw(settings.volume) * m_fVolume, draw(settings.pan), draw(settings.panAngle), draw(settings.pitch)};
}

void CSfxComponent::Start(I3dSound& sound, const Draw& draw, uint32_t loopCount) {
    sound.SetVolume(draw.volume);
    sound.SetPitch(draw.pitch);
    sound.SetLoopCount(loopCount);
    // One placement applies: the position in 3D, else the pan angle if it is set, else a pan other
    // than 0.
    if (m_b3D) {
        sound.Set3D(true);
        sound.SetMinDistance(m_fMinDistance);
        sound.SetMaxDistance(m_fMaxDistance);
        PlaceAtOwner(sound);
    } else if (draw.panAngle != kSfxNotSet) {
        sound.SetPanAngle(draw.panAngle);
    } else if (draw.pan != 0) {
        sound.SetPan(draw.pan);
    }
    if (!m_bPaused) sound.Run();
    // Makes IsActive true right after the play rather than at the next Update.
    if (sound.IsPlaying()) m_bActive = true;
}

void CSfxComponent::ScheduleRetrigger(const SfxSettings& settings) {
    if (!m_pRetriggerTimer) return;
    const float delay = m_pRandom->Range(static_cast<float>(settings.retriggerMin) * kSecondsPerMillisecond,
                                         static_cast<float>(settings.retriggerMax) * kSecondsPerMillisecond);
    // The rate is the inverse of the delay in seconds: limits of 500 and 1500 ms may draw 0.8 s,
    // which gives 1.25. The floor of one millisecond prevents a division by zero when the minimum
    // is 0.
    m_pRetriggerTimer->SetRate(1 / std::max(delay, kSecondsPerMillisecond));
    m_pRetriggerTimer->SetEnabled(true);
    ++m_iPendingRetriggers;
}

void CSfxComponent::RemoveTimer() {
    // The member is emptied first, so the destructor finds nothing left to do after OnRemove. If
    // the event manager is already gone, the timer is merely released.
    const OrmoPtr<ITimer> timer = std::move(m_pRetriggerTimer);
    if (const auto events = m_pEvents.Lock(); events && timer) events->RemoveTimer(timer);
}

OrmoPtr<I3dSound> CSfxComponent::GetPlayingSound() const {
    const OrmoPtr<I3dSound> sound = m_pLastSlot ? m_pLastSlot->GetSound() : nullptr;
    return sound && sound->IsPlaying() ? sound : nullptr;
}

OrmoPtr<I3dSound> CSfxComponent::GetPlaying3DSound() const {
    const OrmoPtr<I3dSound> sound = GetPlayingSound();
    return sound && sound->Is3D() ? sound : nullptr;
}

void CSfxComponent::FollowOwner() {
    if (const auto sound = GetPlaying3DSound()) PlaceAtOwner(*sound);
}

void CSfxComponent::PlaceAtOwner(I3dSound& sound) const {
    if (const auto frame = GetOwnerFrame()) sound.Set3DPosition(frame->GetMatrix().GetPos());
}

void CSfxComponent::SetParam(float& param, float value) {
    // `param` is one of the three members, so it has to be stored before all three are sent
    // together. With no sound playing, or a 3D one, the value is only stored.
    param = value;
    const OrmoPtr<I3dSound> sound = GetPlayingSound();
    if (sound && !sound->Is3D()) sound->SetExtraParams(m_fParamA, m_fParamB, m_fParamC);
}

}  // namespace ormo
