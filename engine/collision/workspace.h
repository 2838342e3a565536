#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/collision/coll_data.h"
#include "engine/collision/recycling_pool.h"
#include "platform/kit/query/queries.h"

namespace ormo {

class ICollisionVolume;

/// The kit query that finds everything a volume can meet during the frame.
kit::Query GetSweptBounds(const ICollisionVolume& volume);

/// What the tests of one manager and its volumes reuse from query to query. They share it, so a volume stays usable
/// after the manager has gone.
class CCollisionWorkspace {
public:
    /// With no triangles.
    OrmoPtr<CCollData> NewRecord(const Contact& contact = {});
    /// With a zero contact and its list of triangles begun (CCollData::BeginTriangles), for the caller to end.
    OrmoPtr<CCollData> NewRecordToFill() {
        OrmoPtr<CCollData> record = m_records.Acquire();
        record->Set({});
        record->BeginTriangles();
        return record;
    }
    /// The material is the one that the hit names in its geometry's list, or none.
    OrmoPtr<ICollTriangle> NewTriangle(const kit::TriangleHit& hit, bool withMaterial);

    /// Keeps the name of the material's texture, so nothing depends on the material living on.
    void SetLastSurface(const kit::CMaterial* material);
    std::optional<std::string_view> GetLastSurfaceName() const;

    /// Lets go of everything that refers to the level.
    void Reset();

    // Scratch lists for the kit's queries.
    std::vector<kit::TriangleHit> foundTriangles;
    std::vector<kit::AtomicHit> foundAtomics;

private:
    CRecyclingPool<CCollData> m_records;
    CRecyclingPool<CCollTriangle> m_triangles;
    std::string m_strLastSurface;
    bool m_bHasLastSurface = false;
};

}  // namespace ormo
