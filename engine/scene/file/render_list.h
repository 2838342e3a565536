/// An ordered list of objects to draw. Each entry draws only its own object's components, or their mirror image.
#pragma once

#include <cstdint>

#include "engine/core/container/safe_list.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

class CRenderList {
public:
    enum Mode { kObject, kMirrorImage };

    /// RenderListFlags.
    void SetFlags(uint32_t flags) { m_uFlags = flags; }
    uint32_t GetFlags() const { return m_uFlags; }

    /// The list only watches the object.
    void Add(IGameObject* object, Mode mode);
    /// Erases the object's first entry.
    void Remove(const IGameObject* object);
    void Clear() { m_entries.Clear(); }
    void Render(ICamera* camera);

private:
    struct Entry {
        OrmoWeakPtr<IGameObject> object;
        Mode mode = kObject;
        float distanceSquared = 0;
    };

    /// Far to near.
    void Sort(const ICamera& camera);
    void ComputeSortKeys(const CVector3& eye);

    CSafeList<Entry> m_entries;
    uint32_t m_uFlags = 0;
};

}  // namespace ormo
