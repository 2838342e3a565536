/// A sequence that is only a window on someone else's array. It can't change its size.
#pragma once

#include <span>
#include <utility>

#include "engine/core/container/sequence.h"

namespace ormo {

template <class E>
class CDirectSeq : public ISeq<E> {
public:
    /// `owner`, if any, is kept alive for as long as the window.
    explicit CDirectSeq(std::span<E> items = {}, OrmoPtr<IObject> owner = nullptr)
        : m_items(items), m_owner(std::move(owner)) {}

    void Show(std::span<E> items) { m_items = items; }

    using ISeq<E>::Items;
    std::span<E> Items() override { return m_items; }
    [[nodiscard]] bool Insert(uint32_t, E) override { return false; }
    [[nodiscard]] bool Erase(uint32_t) override { return false; }
    void Resize(uint32_t) override {}
    void Reserve(uint32_t) override {}
    uint32_t GetCapacity() const override { return static_cast<uint32_t>(m_items.size()); }

private:
    std::span<E> m_items;
    OrmoPtr<IObject> m_owner;
};

/// The same memory as elements of another type with the same layout.
template <class To, class From>
std::span<To> ViewAs(std::span<From> items) {
    static_assert(sizeof(To) == sizeof(From));
    return {reinterpret_cast<To*>(items.data()), items.size()};
}

}  // namespace ormo
