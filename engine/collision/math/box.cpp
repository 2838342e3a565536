/*
 * Sweeps points and spheres against boxes and measures squared distances to them. The work is done
 * in box space, with the box centred on the origin and its sides along the axes, so that half
 * extents alone describe it. A moving box is brought to rest by subtracting its motion from the
 * other path. A sphere is reduced to its centre by growing the box instead: faces are pushed out
 * by the radius, edges become cylinders and corners become spheres. Oriented boxes turn the input
 * into box space and the result back.
 */
#include "engine/collision/math/box.h"

#include <algorithm>
#include <cmath>

#include "engine/collision/math/sphere.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr int kCornerCount = 8;
constexpr int kEdgeCount = 12;

/// Bit i of `index` picks the positive side of axis i.
CVector3 GetCorner(int index, const CVector3& halfExtents) {
    CVector3 corner;
    for (int axis = 0; axis < 3; ++axis) corner[axis] = (index >> axis & 1) ? halfExtents[axis] : -halfExtents[axis];
    return corner;
}

/// Four edges run along each axis.
CTSegment GetEdge(int index, const CVector3& halfExtents) {
    // The low two bits choose the sides on the other two axes, and the edge runs from the negative
    // to the positive side of its own. Index 6 gives axis 1 and first = 1, so it joins corners 1
    // and 3: (+, -, -) and (+, +, -).
    const int axis = index / 4;
    const int first = (index & 1) << (axis + 1) % 3 | (index >> 1 & 1) << (axis + 2) % 3;
    return {GetCorner(first, halfExtents), GetCorner(first | 1 << axis, halfExtents)};
}

CTSegment RelativePath(const CTSegment& path, const CTSegment& boxPath) {
    // Subtracting end from end assumes that both move evenly over the same time. A point going
    // from 0 to 10 and a box going from 4 to 6 give a path from -4 to 4.
    return {path.start - boxPath.start, path.end - boxPath.end};
}

SweepResult SweepAgainstFaces(const CTSegment& path, const CVector3& halfExtents, float push) {
    for (int face = 0; face < BoxFace::kCount; ++face) {
        // The first hit will do: faces count only when entered from outside, and a straight path
        // enters a box through one face, or through several at once on a shared edge. A path that
        // starts inside gets no hit.
        if (const SweepResult hit = BoxFace(face, halfExtents, push).IntersectSegment(path)) return hit;
    }
    return std::nullopt;
}

SweepResult SweepSphereRestingBox(const CTSegment& path, float radius, const CVector3& halfExtents) {
    SweepResult best = SweepAgainstFaces(path, halfExtents, radius);
    // The grown box is convex, so a path that enters through a pushed face cannot have touched an
    // edge or corner earlier.
    if (best) return best;

    for (int index = 0; index < kEdgeCount; ++index) {
        const CTCylinder edge = CTCylinder::Around(GetEdge(index, halfExtents), radius);
        // A box that is flat along an axis has edges of no length there; the corner spheres cover
        // them.
        if (!edge.axis.IsZero()) KeepEarliest(best, edge.IntersectSegment(path.start, path.end));
    }
    for (int index = 0; index < kCornerCount; ++index) {
        KeepEarliest(best, IntersectSegmentSphere(path.start, path.end, GetCorner(index, halfExtents), radius));
    }
    return best;
}

float SquaredDistanceToBox(const CVector3& point, const CVector3& halfExtents) {
    CVector3 outside;
    // An axis counts only by how far the point lies beyond the box. With half extents of 1, (3,
    // 0.5, -2) gives (2, 0, 1), hence a squared distance of 5.
    for (int axis = 0; axis < 3; ++axis) outside[axis] = std::max(std::abs(point[axis]) - halfExtents[axis], 0.0f);
    return outside.LengthSquared();
}

float SquaredDistanceToBox(const CTSegment& segment, const CVector3& halfExtents, float threshold) {
    // This catches a segment that enters from outside; one that starts inside gets its 0 from the
    // end points below. The edge search stops once `best` is at or below the threshold, so a
    // result above it is exact, while one at or below it only proves that the distance is no
    // greater.
    if (SweepAgainstFaces(segment, halfExtents, 0)) return 0;
    float best =
        std::min(SquaredDistanceToBox(segment.start, halfExtents), SquaredDistanceToBox(segment.end, halfExtents));
    for (int edge = 0; edge < kEdgeCount && best > threshold; ++edge) {
        best = std::min(best, GetEdge(edge, halfExtents).SquaredDistanceToSegment(segment));
    }
    return best;
}

}  // namespace

BoxFace::BoxFace(int index, const CVector3& halfExtents, float push)
    : halfExtents(halfExtents), u((index / 2 + 1) % 3), v((index / 2 + 2) % 3) {
    ORMO_CHECK_MSG(index >= 0 && index < 6, "face %d of 6", index);
    // Faces come in pairs, negative side first: index 3 is the positive side of axis 1, with u = 2
    // and v = 0. `push` moves the face outwards without enlarging it.
    const int axis = index / 2;
    normal[axis] = index % 2 ? 1.0f : -1.0f;
    centre = normal * (halfExtents[axis] + push);
}

bool BoxFace::ContainsPoint(const CVector3& point) const {
    // The coordinate along the normal is not tested, so the point must already lie on the face's
    // plane. The border counts as inside.
    return std::abs(point[u]) <= halfExtents[u] && std::abs(point[v]) <= halfExtents[v];
}

SweepResult BoxFace::IntersectSegment(const CTSegment& segment) const {
    if (normal.Dot(segment.end - segment.start) >= 0) return std::nullopt;
    const SweepResult hit = IntersectSegmentPlane(segment.start, segment.end, centre, normal);
    return hit && ContainsPoint(segment.PointAt(hit->time)) ? hit : std::nullopt;
}

CTOrientedBox::CTOrientedBox(const CVector3& centre, const CVector3& size, const CMatrix& orientation)
    : m_rotation(orientation), m_halfExtents(size / 2), m_centre(centre) {
    // Must come before the inversion, so that neither matrix carries a position; m_centre alone
    // places the box.
    m_rotation.SetPos({});
    // A rotation with a zero row keeps the last inverse.
    (void)m_inverse.Invert(m_rotation);
}

bool CTOrientedBox::ContainsPoint(const CVector3& point) const {
    return SquaredDistanceToBox(ToBoxSpace(point), m_halfExtents) == 0;
}

SweepResult CTOrientedBox::IntersectSegment(const CTSegment& segment) const {
    const CTSegment local{ToBoxSpace(segment.start), ToBoxSpace(segment.end)};
    SweepResult best;
    for (int index = 0; index < BoxFace::kCount; ++index) {
        const BoxFace face(index, m_halfExtents);
        const SweepResult hit = IntersectSegmentPlane(local.start, local.end, face.centre, face.normal);
        // Unlike BoxFace::IntersectSegment, this does not reject faces by direction, so several
        // may be hit and the earliest has to be chosen.
        if (hit && face.ContainsPoint(local.PointAt(hit->time))) KeepEarliest(best, hit);
    }
    return Rotated(best, m_rotation);
}

float CTOrientedBox::SquaredDistanceToSegment(const CTSegment& segment, float threshold) const {
    return SquaredDistanceToBox({ToBoxSpace(segment.start), ToBoxSpace(segment.end)}, m_halfExtents, threshold);
}

float CTOrientedBox::SquaredDistanceToBoundPlane(const CTBoundPlane& quad, float threshold) const {
    CMatrix toBoxSpace = m_inverse;
    toBoxSpace.Translate(-m_centre, kCombineBefore);
    CTBoundPlane local = quad;
    local.Transform(toBoxSpace);

    // The two are nearest on an edge of one of them.
    float best = kNoResult;
    for (int edge = 0; edge < CTBoundPlane::kEdgeCount && best > threshold; ++edge) {
        best = std::min(best, SquaredDistanceToBox(local.GetEdge(edge), m_halfExtents, threshold));
    }
    // Needed where the box pokes through the middle of a large quad: the quad's own edges are then
    // far away, but an edge of the box crosses it.
    for (int edge = 0; edge < kEdgeCount && best > threshold; ++edge) {
        best = std::min(best, GetEdge(edge, m_halfExtents).SquaredDistanceToBoundPlane(local, threshold));
    }
    return best;
}

SweepResult SweepSphereMovingBox(const CTSegment& path, float radius, const CTSegment& boxPath,
                                 const CVector3& halfExtents) {
    return SweepSphereRestingBox(RelativePath(path, boxPath), radius, halfExtents);
}

SweepResult SweepPointMovingBox(const CTSegment& path, const CVector3& halfExtentsA, const CTSegment& boxPath,
                                const CVector3& halfExtentsB) {
    // Adding the half extents shrinks the first box to its centre: half widths of 1 and 2 touch
    // when the centres are 3 apart. This holds only while the sides of both boxes are parallel.
    return SweepAgainstFaces(RelativePath(path, boxPath), halfExtentsA + halfExtentsB, 0);
}

SweepResult SweepSphereOrientedBox(const CTSegment& path, float radius, const CTSegment& boxPath,
                                   const CVector3& halfExtents, const CMatrix& orientation) {
    CMatrix inverse;
    // An orientation with a zero row keeps the last inverse.
    (void)inverse.Invert(orientation);
    // Taken before the rotation, which turns about the origin, so the box's centre has to be there
    // first.
    const CTSegment relative = RelativePath(path, boxPath);
    const CTSegment local{Rotated(relative.start, inverse), Rotated(relative.end, inverse)};
    return Reversed(Rotated(SweepSphereRestingBox(local, radius, halfExtents), orientation));
}

}  // namespace ormo
