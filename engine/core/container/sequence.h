/// Sequences: counted, growable arrays that can be shared and carried by events and properties.
/// An index out of range gives zero, null or false and changes nothing. A list that stays private is a std::vector.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object/object.h"
#include "platform/os/contract.h"

namespace ormo {

template <class E>
class ISeq : public virtual IObject {
public:
    /// The elements in place, valid until the count or the capacity changes.
    virtual std::span<E> Items() = 0;
    /// Before the element at `index`; the count appends.
    [[nodiscard]] virtual bool Insert(uint32_t index, E value) = 0;
    virtual bool Erase(uint32_t index) = 0;
    /// New elements are zero or null.
    virtual void Resize(uint32_t count) = 0;
    virtual void Reserve(uint32_t count) = 0;
    virtual uint32_t GetCapacity() const = 0;

    std::span<const E> Items() const { return const_cast<ISeq*>(this)->Items(); }
    uint32_t GetSize() const { return static_cast<uint32_t>(Items().size()); }
    E Get(uint32_t index) const { return index < GetSize() ? Items()[index] : E(); }
    bool Set(uint32_t index, E value) {
        if (index >= GetSize()) return false;
        Items()[index] = std::move(value);
        return true;
    }
    // Always true: the end is in range.
    void Append(E value) { (void)Insert(GetSize(), std::move(value)); }
    /// Replaces the contents by `values`, which lie outside this sequence.
    void Assign(std::span<const E> values) {
        ORMO_CHECK_MSG(values.empty() || values.data() + values.size() <= begin() || values.data() >= end(),
                       "the values lie inside the sequence");
        Resize(static_cast<uint32_t>(values.size()));
        std::copy(values.begin(), values.end(), begin());
    }

    /// The first element's address, for access in place until Unlock; null without storage.
    E* Lock() {
        m_bLocked = true;
        return Items().data();
    }
    void Unlock() { m_bLocked = false; }
    [[nodiscard]] bool IsLocked() const { return m_bLocked; }

    E* begin() { return Items().data(); }
    E* end() { return begin() + GetSize(); }
    const E* begin() const { return Items().data(); }
    const E* end() const { return begin() + GetSize(); }

private:
    bool m_bLocked = false;
};

/// A sequence of records. Its operations are final, so that a caller who holds this type calls them directly.
template <class E>
class CStructSeqImpl : public ISeq<E> {
public:
    CStructSeqImpl() = default;
    explicit CStructSeqImpl(std::vector<E> items) : m_items(std::move(items)) {}

    using ISeq<E>::Items;
    std::span<E> Items() final { return m_items; }
    [[nodiscard]] bool Insert(uint32_t index, E value) final {
        if (index > m_items.size()) return false;
        m_items.insert(m_items.begin() + index, std::move(value));
        return true;
    }
    bool Erase(uint32_t index) final {
        if (index >= m_items.size()) return false;
        // Outlives the erase: an element's destructor may look at the sequence.
        [[maybe_unused]] const E removed = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        return true;
    }
    void Resize(uint32_t count) final { m_items.resize(count); }
    void Reserve(uint32_t count) final { m_items.reserve(count); }
    uint32_t GetCapacity() const final { return static_cast<uint32_t>(m_items.capacity()); }

private:
    std::vector<E> m_items;
};

/// A sequence of numbers.
template <class E>
requires std::is_arithmetic_v<E>
using CBasicSeqImpl = CStructSeqImpl<E>;

/// A sequence of counted objects, each held with one reference.
template <class T>
using CInterfaceSeqImpl2 = CStructSeqImpl<OrmoPtr<T>>;

using IByteSeq = ISeq<uint8_t>;
using IUInt32Seq = ISeq<uint32_t>;
using IFloatSeq = ISeq<float>;
using CByteSeq = CBasicSeqImpl<uint8_t>;
using CUInt32Seq = CBasicSeqImpl<uint32_t>;
using CFloatSeq = CBasicSeqImpl<float>;

extern template class CStructSeqImpl<uint8_t>;
extern template class CStructSeqImpl<uint32_t>;

/// Makes `bytes` the text and its terminating zero.
void CopyStringToByteSeq(std::string_view text, IByteSeq& bytes);

}  // namespace ormo
