/// Slots: the named entries of the components that hold a list of resources (animations, sounds, splines).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/object.h"

namespace ormo {

class ISlot : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// Stores the path. A slot class may also load it.
    virtual void SetResource(std::string_view path) = 0;
    virtual const std::string& GetResource() const = 0;
};

/// The name and the path of a slot with the interface I.
template <class I>
class CSlotImpl : public virtual I {
public:
    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetResource(std::string_view path) override { m_strResource = path; }
    const std::string& GetResource() const override { return m_strResource; }

private:
    std::string m_strName;
    std::string m_strResource;
};

/// The rule of every count property: a larger count appends `make()`, 0 removes all, any other changes nothing.
template <class T, class Make>
void ApplySlotCount(std::vector<OrmoPtr<T>>& slots, uint32_t count, Make make) {
    if (count == 0) slots.clear();
    while (slots.size() < count) slots.push_back(make());
}

/// Null when `index` is out of range.
template <class T>
OrmoPtr<T> GetSlotAt(const std::vector<OrmoPtr<T>>& slots, size_t index) {
    return index < slots.size() ? slots[index] : nullptr;
}

/// The index of the first slot of exactly that name; the count when there is none.
template <class T>
uint32_t FindSlotIndex(const std::vector<OrmoPtr<T>>& slots, std::string_view name) {
    uint32_t index = 0;
    while (index < slots.size() && slots[index]->GetName() != name) ++index;
    return index;
}

/// False when `index` is out of range.
template <class T>
bool EraseSlotAt(std::vector<OrmoPtr<T>>& slots, size_t index) {
    if (index >= slots.size()) return false;
    slots.erase(slots.begin() + index);
    return true;
}

}  // namespace ormo
