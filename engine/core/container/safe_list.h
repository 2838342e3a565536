/// An ordered list that stays valid during its own walks, for receivers, listeners, timers, children and the like.
///
/// `for (auto item : list)` hands out copies, so a counted element lives until its turn ends. The loop's body may
/// insert, remove, clear, walk again or destroy the list: removed elements are skipped, and elements inserted behind
/// the current one are met. A walk allocates nothing. For one thread.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <vector>

#include "platform/os/contract.h"

namespace ormo {

template <class T>
class CSafeList {
public:
    /// A position that the list keeps right while it changes.
    class Walk {
    public:
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"  // The destructor takes the address out again.
        explicit Walk(const CSafeList& list) : m_list(&list), m_outer(list.m_walks) {
            list.m_walks = this;
        }
#pragma GCC diagnostic pop
        ~Walk() {
            if (m_list) m_list->EndWalk(this);
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

        T operator*() const {
            return m_list->m_items[m_next - 1];
        }
        void operator++() {
            ++m_next;
        }
        [[nodiscard]] bool operator!=(std::default_sentinel_t) const {
            return m_list && m_next <= m_list->m_items.size();
        }

    private:
        friend class CSafeList;
        const CSafeList* m_list;
        Walk* m_outer;
        size_t m_next = 1;  ///< The index that the next turn visits.
    };

    CSafeList() = default;
    CSafeList(const CSafeList&) = delete;
    CSafeList& operator=(const CSafeList&) = delete;
    ~CSafeList() {
        Clear();
        for (Walk* walk = m_walks; walk; walk = walk->m_outer) walk->m_list = nullptr;
    }

    Walk begin() const {
        return Walk(*this);
    }
    std::default_sentinel_t end() const {
        return {};
    }

    size_t Size() const {
        return m_items.size();
    }
    [[nodiscard]] bool IsEmpty() const {
        return m_items.empty();
    }
    size_t Capacity() const {
        return m_items.capacity();
    }
    void Reserve(size_t count) {
        m_items.reserve(count);
    }
    /// The elements in place, for searches and edits that call nobody.
    std::span<T> Items() {
        return m_items;
    }
    std::span<const T> Items() const {
        return m_items;
    }

    template <class U>
    [[nodiscard]] bool Contains(const U& value) const {
        return std::find(m_items.begin(), m_items.end(), value) != m_items.end();
    }

    void Append(T value) {
        m_items.push_back(std::move(value));
    }
    /// False, changing nothing, when an equal element is there.
    bool AppendUnique(T value) {
        if (Contains(value)) return false;
        Append(std::move(value));
        return true;
    }
    /// Before the element at `index`, which is at most Size().
    void Insert(size_t index, T value) {
        ORMO_CHECK_MSG(index <= m_items.size(), "index %zu, size %zu", index, m_items.size());
        m_items.insert(m_items.begin() + index, std::move(value));
        for (Walk* walk = m_walks; walk; walk = walk->m_outer) walk->m_next += index < walk->m_next;
    }

    /// `index` is below Size().
    void RemoveAt(size_t index) {
        ORMO_CHECK_MSG(index < m_items.size(), "index %zu, size %zu", index, m_items.size());
        // Outlives the erase: an element's destructor may use the list.
        [[maybe_unused]] const T removed = std::move(m_items[index]);
        m_items.erase(m_items.begin() + index);
        for (Walk* walk = m_walks; walk; walk = walk->m_outer) walk->m_next -= index < walk->m_next;
    }
    /// Removes the first element that `matches`; false when none does.
    template <class Predicate>
    bool RemoveFirst(Predicate matches) {
        const auto found = std::find_if(m_items.begin(), m_items.end(), matches);
        if (found == m_items.end()) return false;
        RemoveAt(found - m_items.begin());
        return true;
    }
    template <class Predicate>
    void RemoveAll(Predicate matches) {
        for (Walk walk = begin(); walk != end(); ++walk) {
            if (matches(m_items[walk.m_next - 1])) RemoveAt(walk.m_next - 1);
        }
    }
    template <class U>
    bool Remove(const U& value) {
        return RemoveFirst([&](const T& item) { return item == value; });
    }
    void Clear() {
        std::vector<T> removed;
        removed.swap(m_items);
        for (Walk* walk = m_walks; walk; walk = walk->m_outer) walk->m_next = 0;
    }

private:
    void EndWalk(const Walk* walk) const {
        Walk** link = &m_walks;
        while (*link != walk) link = &(*link)->m_outer;
        *link = walk->m_outer;
    }

    std::vector<T> m_items;
    mutable Walk* m_walks = nullptr;  ///< The running walks, innermost first.
};

}  // namespace ormo
