/// The loop of a volume's test against many triangles. It is inlined into each caller, so that a volume that knows its
/// own test of one triangle has it inlined too.
#pragma once

#include <span>

#include "engine/collision/coll_data.h"
#include "engine/collision/math/sphere.h"
#include "engine/collision/workspace.h"
#include "engine/render/core/kit_math.h"

namespace ormo {

/// How the loop reads the triangles that a query of the kit found.
struct FoundTriangles {
    static CTTriangle Corners(const kit::TriangleHit& hit) {
        return {{FromKit(hit.corners[0]), FromKit(hit.corners[1]), FromKit(hit.corners[2])}, FromKit(hit.normal)};
    }
    static void List(CCollData& record, const kit::TriangleHit& hit) { record.AddTriangle(hit, GetHitMaterial(hit)); }
    static const kit::CMaterial* Surface(const kit::TriangleHit& hit) { return GetHitMaterial(hit).get(); }
};

/// How it reads a caller's list of triangle objects, which the record lists as they are.
struct ListedTriangles {
    static CTTriangle Corners(const OrmoPtr<ICollTriangle>& triangle) {
        return {{triangle->GetVertex0(), triangle->GetVertex1(), triangle->GetVertex2()}, triangle->GetNormal()};
    }
    static void List(CCollData& record, const OrmoPtr<ICollTriangle>& triangle) { record.AddTriangle(triangle); }
    static const kit::CMaterial* Surface(const OrmoPtr<ICollTriangle>& triangle) { return triangle->GetMaterial(); }
};

/// The volume moves along `path`, and `sweep(path, triangle)` is its test of one triangle. The record lists each
/// triangle that it meets and has the contact of the earliest, whose surface goes to `onNearest`. Null when it meets
/// none.
template <class Kind, class Triangle, class Sweep, class OnNearest>
[[gnu::always_inline]] inline OrmoPtr<ICollData> CollideEach(CCollisionWorkspace& workspace, const CTSegment& path,
                                                             std::span<const Triangle> triangles, const Sweep& sweep,
                                                             const OnNearest& onNearest) {
    OrmoPtr<CCollData> record;
    const Triangle* nearest = nullptr;
    for (const Triangle& triangle : triangles) {
        const SweepResult hit = sweep(path, Kind::Corners(triangle));
        if (!hit) continue;
        if (!record) record = workspace.NewRecordToFill();
        Kind::List(*record, triangle);
        if (nearest && hit->time >= record->GetTimeOfImpact()) continue;
        record->Set({.time = hit->time, .positionA = path.PointAt(hit->time), .contactPoint = hit->normal});
        nearest = &triangle;
    }
    if (!record) return nullptr;
    record->EndTriangles();
    onNearest(Kind::Surface(*nearest));
    return record;
}

}  // namespace ormo
