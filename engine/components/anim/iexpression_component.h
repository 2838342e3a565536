/// The expressions that an object with a head model has: for each, a name, a material and a flip-book.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/property/slot.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class IExpressionAnim;

/// Its name, material and texture start as "undefined". SetResource logs an error for a path that doesn't load.
class IExpSlot : public virtual ISlot {
public:
    /// The slot's name.
    void SetExpressionName(std::string_view name) { SetName(name); }
    const std::string& GetExpressionName() const { return GetName(); }
    /// The path of the flip-book.
    virtual void SetTexture(std::string_view path) = 0;
    virtual const std::string& GetTexture() const = 0;
    virtual void SetMaterial(std::string_view name) = 0;
    virtual const std::string& GetMaterial() const = 0;
    /// Only kept, for editors.
    virtual void SetValueProperty(IProperty* value) = 0;
    virtual OrmoPtr<IProperty> GetValueProperty() const = 0;
};

/// A name or index that doesn't exist gives null, or is ignored.
class IExpressionComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentExpression;

    /// A larger count appends slots, 0 removes all, any other changes nothing.
    virtual void SetSlotCount(uint32_t count) = 0;
    virtual uint32_t GetSlotCount() const = 0;
    virtual void AppendSlot(IExpSlot* slot) = 0;
    virtual OrmoPtr<IExpSlot> FindSlot(std::string_view name) const = 0;
    virtual OrmoPtr<IExpSlot> GetSlot(uint32_t index) const = 0;
    virtual void RemoveSlot(std::string_view name) = 0;
    virtual void RemoveSlotAt(uint32_t index) = 0;
    /// A slot that is neither named nor appended yet; null when the name is taken.
    virtual OrmoPtr<IExpSlot> NewSlot(std::string_view name) = 0;

    /// Sets up the "eye" expression on the owner's model with the slot's flip-book. It is not started: the component
    /// advances it if the caller gives it an event stream and runs it before the next update.
    virtual OrmoPtr<IExpressionAnim> PlayExpression(uint32_t index) = 0;
};

}  // namespace ormo
