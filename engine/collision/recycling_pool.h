#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/object/object.h"

namespace ormo {

/// Hands out counted objects again once nobody else holds them, so their users need not give them back.
/// An object comes with whatever its last user left in it.
template <class T>
class CRecyclingPool {
public:
    OrmoPtr<T> Acquire() {
        // The object handed out last is mostly free again, and still in the cache.
        if (m_cursor < m_objects.size() && m_objects[m_cursor].GetRefCount() == 1) return m_objects[m_cursor];
        return AcquireAnother();
    }

    /// Objects that are in use live on with their users.
    void Clear() { m_objects.clear(); }

private:
    static constexpr size_t kFirstSize = 8;

    /// Going round from the last one, the next object nearly always is free; when none is, the pool grows.
    [[gnu::noinline]] OrmoPtr<T> AcquireAnother() {
        for (size_t tried = 0; tried < m_objects.size(); ++tried) {
            if (m_objects[m_cursor].GetRefCount() == 1) return m_objects[m_cursor];
            if (++m_cursor >= m_objects.size()) m_cursor = 0;
        }
        m_cursor = m_objects.size();
        const size_t size = std::max(kFirstSize, 2 * m_objects.size());
        while (m_objects.size() < size) m_objects.push_back(CreateObject<T>());
        return m_objects[m_cursor];
    }

    std::vector<OrmoPtr<T>> m_objects;
    size_t m_cursor = 0;
};

}  // namespace ormo
