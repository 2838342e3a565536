/// The properties of a component kind, declared once as a table:
///
///     void CLampComponent::DeclareProperties(CPropertyDeclarer<CLampComponent>& table) {
///         using C = CLampComponent;
///         table.Add<std::string>("resourcePath", &C::GetPath, &C::Load);
///         table.Add<uint32_t>("type", &C::GetLampType, &C::SetLampType).Limit(0, 2);
///         table.Add<float>("range", &C::m_fRange);
///         table.Slots("numBulbs", "bulb", &C::GetSlotCount, &C::SetSlotCount);
///         table.AddToSlots<std::string>("Name", &ISlot::GetName, &ISlot::SetName);  // "bulb0Name", "bulb1Name"...
///     }
///
/// The template argument is the property's type. Getters and setters are anything std::invoke takes, their values may
/// be enumerations or bool, and what a setter answers is ignored.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/object/object.h"

namespace ormo {

class CGameComponent;
class IProperty;

/// The alternatives stand in the order of the property type codes.
using PropertyValue = std::variant<int8_t, uint8_t, int16_t, uint16_t, int32_t, uint32_t, float, double, std::string>;

/// The most slots, variables or event blocks that a component takes, so that a damaged count can't exhaust memory.
constexpr uint32_t kMaxSlotCount = 4096;

/// "sfx", 2 and "Name" give "sfx2Name".
std::string GetSlotPropertyName(std::string_view prefix, uint32_t slot, std::string_view key);

struct PropertyDef {
    std::string_view name;  ///< For a slot's property, what follows the index.
    uint32_t type = 0;
    std::function<PropertyValue(CGameComponent&, uint32_t slot)> get;
    std::function<bool(CGameComponent&, uint32_t slot, const PropertyValue&)> set;
    /// In place of `get` and `set`, for a property object that the component itself keeps.
    std::function<OrmoPtr<IProperty>(CGameComponent&, uint32_t slot)> getLive;
    std::optional<std::pair<uint32_t, uint32_t>> limits;
    bool listed = true;

    /// The valid codes of a uint32 property; a value set through the property object is clamped to them.
    void Limit(uint32_t lowest, uint32_t highest) { limits = {lowest, highest}; }
    /// Reached by name only: not listed, so neither copied nor saved.
    void Unlist() { listed = false; }
};

class CPropertyTable {
public:
    /// Where the name of a slot's property carries the index.
    enum IndexPlace { kIndexAfterPrefix, kIndexBeforeKey };

    struct Match {
        const PropertyDef* def = nullptr;
        uint32_t slot = 0;
        bool exists = false;  ///< False with a `def` when the component has no such slot.
    };

    /// A plain property by its whole name, else the first slot property whose key stands anywhere in `name`.
    Match Find(CGameComponent& component, std::string_view name) const;
    /// The plain properties, then those of each slot.
    std::vector<std::string> ListNames(CGameComponent& component) const;

private:
    template <class>
    friend class CPropertyDeclarer;

    uint32_t ParseSlotIndex(std::string_view name, size_t keyPosition) const;

    std::deque<PropertyDef> m_plain;
    std::deque<PropertyDef> m_perSlot;
    std::string_view m_slotPrefix;
    IndexPlace m_indexPlace = kIndexAfterPrefix;
    std::function<uint32_t(CGameComponent&)> m_getSlotCount;
};

/// Fills the table of the component class C.
template <class C>
class CPropertyDeclarer {
public:
    explicit CPropertyDeclarer(CPropertyTable& table) : m_table(table) {}

    /// `get(component)` and `set(component, value)`.
    template <class T, class Get, class Set>
    PropertyDef& Add(std::string_view name, Get get, Set set) {
        return Define<T>(
            m_table.m_plain, name, [get](C& c, uint32_t) { return T(std::invoke(get, c)); },
            [set](C& c, uint32_t, const T& value) { Store(set, value, c); });
    }
    /// A property that is just a member.
    template <class T, class Member, class Owner>
    PropertyDef& Add(std::string_view name, Member Owner::*member) {
        return Add<T>(name, member, [member](C& c, const T& value) { c.*member = static_cast<Member>(value); });
    }

    /// The count property of a list of slots whose properties are named `prefix`, index, key.
    template <class GetCount, class SetCount>
    void Slots(std::string_view countName, std::string_view prefix, GetCount getCount, SetCount setCount,
               CPropertyTable::IndexPlace indexPlace = CPropertyTable::kIndexAfterPrefix) {
        PropertyDef& count = Add<uint32_t>(countName, getCount, setCount);
        count.set = [set = std::move(count.set)](CGameComponent& c, uint32_t slot, const PropertyValue& value) {
            return std::get<uint32_t>(value) <= kMaxSlotCount && set(c, slot, value);
        };
        m_table.m_slotPrefix = prefix;
        m_table.m_indexPlace = indexPlace;
        m_table.m_getSlotCount = [getCount](CGameComponent& c) { return std::invoke(getCount, static_cast<C&>(c)); };
    }
    /// Slots without a count property.
    void FixedSlots(std::string_view prefix, uint32_t count) {
        m_table.m_slotPrefix = prefix;
        m_table.m_getSlotCount = [count](CGameComponent&) { return count; };
    }

    /// `get(component, index)` or `get(*component.GetSlot(index))`; `set` likewise, with the value last.
    template <class T, class Get, class Set>
    PropertyDef& AddToSlots(std::string_view key, Get get, Set set) {
        const auto read = [get](C& c, uint32_t slot) {
            if constexpr (std::is_invocable_v<Get, C&, uint32_t>) {
                return T(std::invoke(get, c, slot));
            } else {
                return T(std::invoke(get, *c.GetSlot(slot)));
            }
        };
        const auto write = [set](C& c, uint32_t slot, const T& value) {
            if constexpr (std::is_invocable_v<Set, C&, uint32_t, const T&> ||
                          std::is_invocable_v<Set, C&, uint32_t, AsEnum<T>>) {
                Store(set, value, c, slot);
            } else {
                Store(set, value, *c.GetSlot(slot));
            }
        };
        return Define<T>(m_table.m_perSlot, key, read, write);
    }
    /// `get(component, index)` answers a property object that the component keeps, and whose value is its own.
    template <class Get>
    void AddLiveToSlots(std::string_view key, Get get) {
        m_table.m_perSlot.push_back({.name = key, .getLive = [get](CGameComponent& c, uint32_t slot) {
                                         return std::invoke(get, static_cast<C&>(c), slot);
                                     }});
    }

private:
    template <class T>
    struct AsEnum {
        T value;
        template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
        operator E() const {
            return static_cast<E>(value);
        }
    };

    template <class Set, class T, class... Target>
    static void Store(const Set& set, const T& value, Target&&... target) {
        if constexpr (std::is_invocable_v<Set, Target..., const T&>) {
            std::invoke(set, std::forward<Target>(target)..., value);
        } else {
            std::invoke(set, std::forward<Target>(target)..., AsEnum<T>{value});
        }
    }

    template <class T, class Read, class Write>
    static PropertyDef& Define(std::deque<PropertyDef>& defs, std::string_view name, Read read, Write write) {
        PropertyDef& def = defs.emplace_back();
        def.name = name;
        def.type = static_cast<uint32_t>(PropertyValue(std::in_place_type<T>).index());
        def.get = [read](CGameComponent& c, uint32_t slot) {
            return PropertyValue(std::in_place_type<T>, read(static_cast<C&>(c), slot));
        };
        def.set = [write](CGameComponent& c, uint32_t slot, const PropertyValue& value) {
            write(static_cast<C&>(c), slot, std::get<T>(value));
            return true;
        };
        return def;
    }

    CPropertyTable& m_table;
};

}  // namespace ormo
