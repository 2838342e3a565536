/// The "sfx" component: a list of named sounds that its object plays on OBJECT_PLAY_SFX, on SCENE_BEGIN, again after a
/// random delay, or when told to. A 3D component's sounds follow the object.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/property/slot.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class I3dSound;

/// How one of several slots of the same name is chosen. Any other value picks freely.
enum SfxPickType : uint32_t {
    kSfxPickAny,
    kSfxPickNoRepeat,  ///< Never the same twice in a row.
    kSfxPickEachOnce,  ///< All of them before any plays again.
};

constexpr float kSfxNotSet = -2;

/// A fixed value or, once `min` is set, one that is drawn afresh at every play.
struct SfxValue {
    float fixed = kSfxNotSet;
    float min = kSfxNotSet;
    float max = kSfxNotSet;
};

struct SfxSettings {
    uint32_t loopingState = 0;  ///< The sample's loop count, so 0 loops for ever.
    uint32_t retriggerMin = 0;  ///< Milliseconds.
    uint32_t retriggerMax = 0;  ///< Milliseconds; 0 for no retrigger.
    uint32_t pickType = kSfxPickAny;
    SfxValue volume{1};
    SfxValue panAngle;  ///< Degrees. When set, it replaces the pan.
    SfxValue pan{0};
    SfxValue pitch{1};
};

/// SetResource loads the path as ".mp3", else as ".wav", else logs an error. A slot that has a sound keeps it.
class ISfxSlot : public virtual ISlot {
public:
    virtual void SetSound(I3dSound* sound) = 0;
    virtual OrmoPtr<I3dSound> GetSound() const = 0;
    virtual SfxSettings& GetSettings() = 0;
    /// How often it was picked among slots of its name.
    virtual int32_t GetPlayCount() const = 0;
    virtual void SetPlayCount(int32_t count) = 0;
};

class ISfxComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentSfx;
    /// As a loop count: the slot's own.
    static constexpr int32_t kSlotLoopCount = -1;

    /// A larger count appends slots, 0 removes all, any other changes nothing.
    virtual void SetSlotCount(uint32_t count) = 0;
    virtual uint32_t GetSlotCount() const = 0;
    virtual void AddSlot(ISfxSlot* slot) = 0;
    /// The first of that name, or null.
    virtual OrmoPtr<ISfxSlot> FindSlot(std::string_view name) const = 0;
    virtual OrmoPtr<ISfxSlot> GetSlot(uint32_t index) const = 0;
    /// Both are false when there is no such slot.
    [[nodiscard]] virtual bool RemoveSlot(std::string_view name) = 0;
    [[nodiscard]] virtual bool RemoveSlotAt(uint32_t index) = 0;

    /// Picks among the slots of that name. A sound that still plays is left alone.
    virtual void PlaySlot(std::string_view name, int32_t loopCount) = 0;
    virtual void PlaySlotAt(uint32_t index, int32_t loopCount) = 0;
    /// Pending retriggers stay pending.
    virtual void StopAll() = 0;
    virtual void SetPaused(bool paused) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;
    /// Whether the last sound still plays or a retrigger is pending, as of the last play or update.
    [[nodiscard]] virtual bool IsActive() const = 0;

    /// A factor on every slot's volume, from the next play on.
    virtual void SetVolume(float volume) = 0;
    virtual float GetVolume() const = 0;
    virtual void Set3D(bool is3D) = 0;
    [[nodiscard]] virtual bool Is3D() const = 0;
    virtual void SetMinDistance(float distance) = 0;
    virtual float GetMinDistance() const = 0;
    virtual void SetMaxDistance(float distance) = 0;
    virtual float GetMaxDistance() const = 0;

    /// The extra parameters of the 2D sound that plays.
    virtual void SetParamA(float value) = 0;
    virtual float GetParamA() const = 0;
    virtual void SetParamB(float value) = 0;
    virtual float GetParamB() const = 0;
    virtual void SetParamC(float value) = 0;
    virtual float GetParamC() const = 0;
};

}  // namespace ormo
