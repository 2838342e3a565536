/// An object's named paths: a list of slots that each load one spline.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/property/slot.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class ISpline;

class ISplineSlot : public virtual ISlot {
public:
    /// Null when the slot's path did not load, which SetResource logs as an error.
    virtual OrmoPtr<ISpline> GetSpline() const = 0;
};

class ISplineComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentSpline;

    /// A larger count appends empty slots, 0 removes all, any other changes nothing.
    virtual void SetSlotCount(uint32_t count) = 0;
    virtual uint32_t GetSlotCount() const = 0;
    virtual OrmoPtr<ISplineSlot> AddSlot(std::string_view name, std::string_view path) = 0;
    /// These two answer null when there is no such slot.
    virtual OrmoPtr<ISplineSlot> FindSlot(std::string_view name) const = 0;
    virtual OrmoPtr<ISplineSlot> GetSlot(uint32_t index) const = 0;
    virtual void RemoveSlot(std::string_view name) = 0;
    virtual void RemoveSlotAt(uint32_t index) = 0;
};

}  // namespace ormo
