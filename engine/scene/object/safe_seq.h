/// The sequences of a scene: children, components, regions, groups and their members.
///
/// `for (const auto& child : *children)` stays valid whatever its body inserts or removes, skips what was removed and
/// allocates nothing. Use Items() for the standard algorithms.
#pragma once

#include <cstdint>
#include <iterator>
#include <span>
#include <utility>

#include "engine/core/container/safe_list.h"
#include "engine/core/container/sequence.h"
#include "engine/core/object/object.h"

namespace ormo {

template <class T>
class CSafeSeq : public ISeq<OrmoPtr<T>> {
public:
    using List = CSafeList<OrmoPtr<T>>;

    /// Passes over the empty places that Resize leaves.
    class Walk {
    public:
        explicit Walk(const List& list) : m_walk(list) { SkipEmpty(); }

        OrmoPtr<T> operator*() const { return *m_walk; }
        void operator++() {
            ++m_walk;
            SkipEmpty();
        }
        [[nodiscard]] bool operator!=(std::default_sentinel_t end) const { return m_walk != end; }

    private:
        void SkipEmpty() {
            while (m_walk != std::default_sentinel && !*m_walk) ++m_walk;
        }

        typename List::Walk m_walk;
    };

    Walk begin() const { return Walk(m_list); }
    std::default_sentinel_t end() const { return {}; }

    using ISeq<OrmoPtr<T>>::Items;
    std::span<OrmoPtr<T>> Items() override { return m_list.Items(); }
    /// Inserting null changes nothing.
    [[nodiscard]] bool Insert(uint32_t index, OrmoPtr<T> value) override {
        if (index > m_list.Size()) return false;
        if (value) m_list.Insert(index, std::move(value));
        return true;
    }
    [[nodiscard]] bool Erase(uint32_t index) override {
        if (index >= m_list.Size()) return false;
        m_list.RemoveAt(index);
        return true;
    }
    void Resize(uint32_t count) override {
        while (m_list.Size() > count) m_list.RemoveAt(m_list.Size() - 1);
        while (m_list.Size() < count) m_list.Append(nullptr);
    }
    void Reserve(uint32_t count) override { m_list.Reserve(count); }
    uint32_t GetCapacity() const override { return static_cast<uint32_t>(m_list.Capacity()); }

    [[nodiscard]] bool Contains(const T* item) const { return m_list.Contains(item); }
    /// Erases the first entry of `item`; false when there is none.
    bool Remove(const T* item) { return m_list.Remove(item); }
    /// The first element that `matches`, or null.
    template <class Predicate>
    OrmoPtr<T> Find(Predicate matches) const {
        for (const OrmoPtr<T>& item : m_list.Items()) {
            if (item && matches(*item)) return item;
        }
        return nullptr;
    }

private:
    List m_list;
};

}  // namespace ormo
