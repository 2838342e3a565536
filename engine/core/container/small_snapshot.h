/// A list's elements, held apart from the list so that they can be walked while the list changes or goes. Up to
/// `kInPlace` of them live inside the snapshot, and a snapshot of that few allocates nothing; more go to the heap.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace ormo {

template <class T, size_t kInPlace>
class CSmallSnapshot {
public:
    /// Copies them.
    explicit CSmallSnapshot(std::span<const T> items) {
        if (items.size() <= kInPlace) {
            std::ranges::copy(items, m_inPlace.begin());
            m_items = std::span(m_inPlace).first(items.size());
        } else {
            m_onHeap.assign(items.begin(), items.end());
            m_items = m_onHeap;
        }
    }
    /// Chooses the constructor that moves the elements out.
    struct Take {};
    /// Moves them out, and leaves `list` empty with its room kept, except for a long list, which moves whole.
    CSmallSnapshot(Take, std::vector<T>& list) {
        if (list.size() <= kInPlace) {
            std::ranges::move(list, m_inPlace.begin());
            m_items = std::span(m_inPlace).first(list.size());
            list.clear();
        } else {
            m_onHeap.swap(list);
            m_items = m_onHeap;
        }
    }
    CSmallSnapshot(const CSmallSnapshot&) = delete;
    CSmallSnapshot& operator=(const CSmallSnapshot&) = delete;

    std::span<const T> Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::array<T, kInPlace> m_inPlace;
    std::vector<T> m_onHeap;
    std::span<const T> m_items;
};

}  // namespace ormo
