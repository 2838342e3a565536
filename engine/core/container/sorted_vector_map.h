/// A map kept as one vector sorted by key: compact, quick to search and walked in key order.
/// Inserting or erasing moves the records. A map with std::string keys is searched with any text.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace ormo {

template <class K, class V>
class SortedVectorMap {
public:
    using Record = std::pair<K, V>;

    /// The value under `key`, inserted with its default when absent.
    template <class Key>
    V& operator[](const Key& key) {
        auto place = LowerBound(m_records, key);
        if (place == m_records.end() || key < place->first) place = m_records.emplace(place, K(key), V());
        return place->second;
    }

    /// Null when absent.
    template <class Key>
    const V* Find(const Key& key) const {
        const auto place = LowerBound(m_records, key);
        return place == m_records.end() || key < place->first ? nullptr : &place->second;
    }
    template <class Key>
    V* Find(const Key& key) {
        return const_cast<V*>(std::as_const(*this).Find(key));
    }

    template <class Key>
    bool Erase(const Key& key) {
        if (!Find(key)) return false;
        m_records.erase(LowerBound(m_records, key));
        return true;
    }
    void Clear() { m_records.clear(); }

    size_t Size() const { return m_records.size(); }
    [[nodiscard]] bool IsEmpty() const { return m_records.empty(); }
    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

private:
    template <class Records, class Key>
    static auto LowerBound(Records& records, const Key& key) {
        return std::partition_point(records.begin(), records.end(), [&](const Record& r) { return r.first < key; });
    }

    std::vector<Record> m_records;
};

}  // namespace ormo
