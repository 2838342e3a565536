/*
 * Turns two volumes into plain segments, boxes, quads and spheres and runs the test that a table,
 * built at compile time, holds for their types. A rule can carry a yes-or-no overlap test, a
 * contact sweep or both, each written for one order of the types. TestPair and FindPairContact
 * look up the rule and swap the volumes where the caller's order is the reverse. No state is kept
 * between calls.
 */
#include "engine/collision/shape_pairs.h"

#include <array>

#include "engine/collision/math/box.h"
#include "engine/collision/math/capsule.h"
#include "engine/collision/math/sphere.h"
#include "engine/collision/math/swept_box.h"
#include "engine/collision/volume/shape_records.h"

namespace ormo {
namespace {

using Volume = ICollisionVolume;

// The result of the query is dereferenced unchecked, so the volume must offer Shape. The table
// ensures that: a new rule may only name types whose volumes offer what its tests ask for.
template <class Shape>
const Shape& As(const Volume& volume) {
    return *volume.QueryInterface<Shape>();
}

// The first volume's motion as seen from the second, which can then be treated as resting at its
// start. If they move 5 and 3 along X, the result is 2 along X.
CVector3 RelativeMotion(const Volume& first, const Volume& second) {
    return GetMotion(first) - GetMotion(second);
}

CTOrientedBox BoxAt(const CVector3& centre, const Volume& volume) {
    const auto& box = As<ICollBoundBox>(volume);
    // The half extents are doubled into whole edge lengths: (1, 2, 3) becomes (2, 4, 6).
    return {centre, box.GetHalfExtents() * 2, OrIdentity(box.GetOrientation())};
}

/// The plane with its centre at `point`, its corners moved along.
CTBoundPlane QuadAt(const CVector3& point, const Volume& volume) {
    const auto& plane = As<ICollPlane>(volume);
    // The world corners belong to the plane's present position. For a plane that went from x = 10
    // to x = 14, asking for x = 10 shifts each corner by -4. The normal needs no shift.
    const CVector3 shift = point - plane.GetPosition();
    const auto corner = [&](int index) { return plane.GetWorldCorner(index) + shift; };
    return {point, plane.GetWorldNormal(), {corner(0), corner(1), corner(2), corner(3)}};
}

/// Where the plane stood at the start of the frame: the pair tests move the other volume by the relative motion.
CTBoundPlane QuadAtStart(const Volume& plane) {
    return QuadAt(plane.GetPrevPosition(), plane);
}

// The line's own ends, not its path over the frame. The probes below pair them with the other
// volume's present position, so no motion enters into them.
CTSegment SegmentAsSet(const Volume& volume) {
    const auto& line = As<ICollLine>(volume);
    return {line.GetStart(), line.GetEnd()};
}

/// The radius of the sphere around the whole capsule.
float GetCapsuleReach(const ICollCapsule& capsule) {
    // From the middle to the tip of a cap: radius 1 and length 4 give 3.
    return capsule.GetBoundingRadius() + capsule.GetLength() / 2;
}

// Contacts. An atomic takes part as its bounding sphere.

SweepResult SweepBoxes(const Volume& a, const Volume& b) {
    return SweepPointMovingBox(GetPath(a), As<ICollBoundBox>(a).GetHalfExtents(), GetPath(b),
                               As<ICollBoundBox>(b).GetHalfExtents());
}

// Also serves a plain box against a turned one. The normal points towards `a`, which is why the
// table has a rule for both orders of that pair.
SweepResult SweepTurnedBoxes(const Volume& a, const Volume& b) {
    return SweepOrientedBoxes(MakeSweptBox(As<ICollBoundBox>(a)), MakeSweptBox(As<ICollBoundBox>(b)));
}

SweepResult SweepSpheres(const Volume& a, const Volume& b) {
    return SweepSphereSphere(GetPath(a), a.GetBoundingRadius(), GetPath(b), b.GetBoundingRadius());
}

SweepResult SweepSphereBox(const Volume& sphere, const Volume& box) {
    return SweepSphereMovingBox(GetPath(sphere), sphere.GetBoundingRadius(), GetPath(box),
                                As<ICollBoundBox>(box).GetHalfExtents());
}

SweepResult SweepSphereTurnedBox(const Volume& sphere, const Volume& volume) {
    const auto& box = As<ICollBoundBox>(volume);
    return SweepSphereOrientedBox(GetPath(sphere), sphere.GetBoundingRadius(), GetPath(box), box.GetHalfExtents(),
                                  OrIdentity(box.GetOrientation()));
}

SweepResult SweepSpherePlane(const Volume& sphere, const Volume& plane) {
    CTBoundPlane quad = QuadAtStart(plane);
    // Lets the sphere make contact from either side of the quad.
    quad.SetTwoSided(true);
    const CTSphere start{sphere.GetPrevPosition(), sphere.GetBoundingRadius()};
    return start.SweepAgainstBoundPlane(quad, RelativeMotion(sphere, plane));
}

SweepResult ProbeSphere(const Volume& line, const Volume& sphere) {
    const CTSegment segment = SegmentAsSet(line);
    return IntersectSegmentSphere(segment.start, segment.end, sphere.GetPosition(), sphere.GetBoundingRadius());
}

SweepResult ProbeTurnedBox(const Volume& line, const Volume& box) {
    return BoxAt(box.GetPosition(), box).IntersectSegment(SegmentAsSet(line));
}

SweepResult ProbePlane(const Volume& line, const Volume& plane) {
    return SegmentAsSet(line).IntersectBoundedPlane(QuadAt(plane.GetPosition(), plane));
}

// Overlaps.

template <SweepResult (*Sweep)(const Volume&, const Volume&)>
bool Hits(const Volume& a, const Volume& b) {
    // With the sweep as a template argument, each instance is a plain function whose address fits
    // PairRule::overlap.
    return Sweep(a, b).has_value();
}

// Spheres that already overlap at the start count here but give no contact in SweepSpheres, so
// TestPair can be true where FindPairContact finds nothing.
bool SpheresMeet(const Volume& a, const Volume& b) {
    return SpheresMeetWhileMoving(GetPath(a), a.GetBoundingRadius(), GetPath(b), b.GetBoundingRadius());
}

bool SphereMeetsPlane(const Volume& sphere, const Volume& plane) {
    const CTSphere start{sphere.GetPrevPosition(), sphere.GetBoundingRadius()};
    return start.TouchesBoundPlane(QuadAtStart(plane), RelativeMotion(sphere, plane));
}

/// The capsule counts as upright.
bool CapsuleMeetsSphere(const Volume& capsule, const Volume& sphere) {
    // The sphere's path in the capsule's frame, with the capsule's middle at the origin
    // throughout. Both ends are differences taken at the same moment, so the motion of both
    // volumes is included.
    const CTSegment path{sphere.GetPrevPosition() - capsule.GetPrevPosition(),
                         sphere.GetPosition() - capsule.GetPosition()};
    const CVector3 top = kAxisY * (As<ICollCapsule>(capsule).GetLength() / 2);
    const float reach = sphere.GetBoundingRadius() + capsule.GetBoundingRadius();
    // Compares squares, which saves a root. With radii of 1 each, a nearest distance of 1.5 meets
    // (4 > 2.25), while exactly 2 does not (4 > 4 fails).
    return reach * reach > path.SquaredDistanceToSegment({top, -top});
}

bool CapsuleMeetsTurnedBox(const Volume& volume, const Volume& box) {
    const auto& capsule = As<ICollCapsule>(volume);
    // The spheres around both shapes are tried first, and the closer test runs only if they meet.
    // The capsule's reach must cover its caps, or this step would reject real hits.
    return SpheresMeetWhileMoving(GetPath(capsule), GetCapsuleReach(capsule), GetPath(box), box.GetBoundingRadius()) &&
           MakeCapsule(capsule, capsule.GetPrevPosition())
               .OverlapsOrientedBox(BoxAt(box.GetPrevPosition(), box), RelativeMotion(capsule, box));
}

/// Both count as upright, and as reaching their whole length up and down.
bool CapsulesMeet(const Volume& a, const Volume& b) {
    // Dropping the height turns the question into one of two circles moving on the ground. Height
    // is judged separately below, from the positions at the end of the frame.
    const auto groundPath = [](const Volume& volume) {
        CTSegment path = GetPath(volume);
        path.start.y = path.end.y = 0;
        return path;
    };
    // Whole lengths, not halves: for lengths 2 and 3, middles 4.9 apart in height pass and middles
    // 5 apart do not.
    const float reach = As<ICollCapsule>(a).GetLength() + As<ICollCapsule>(b).GetLength();
    return SpheresMeetWhileMoving(groundPath(a), a.GetBoundingRadius(), groundPath(b), b.GetBoundingRadius()) &&
           std::abs(a.GetPosition().y - b.GetPosition().y) < reach;
}

bool CapsuleMeetsPlane(const Volume& volume, const Volume& plane) {
    const auto& capsule = As<ICollCapsule>(volume);
    const CTBoundPlane quad = QuadAtStart(plane);
    const CVector3 start = capsule.GetPrevPosition();
    const CVector3 motion = RelativeMotion(capsule, plane);
    // Again the enclosing sphere goes first, with the same quad and relative motion as the
    // capsule's own test.
    return CTSphere{start, GetCapsuleReach(capsule)}.TouchesBoundPlane(quad, motion) &&
           MakeCapsule(capsule, start).OverlapsBoundPlane(quad, motion);
}

/// A record's second normal, as a multiple of its first.
constexpr float kOpposite = -1;
constexpr float kSame = 1;
// Leaves the second normal a zero vector, as for pairs of spheres and atomics.
constexpr float kNone = 0;

/// The tests of one pair of types. They take the volumes in the order of the types.
struct PairRule {
    VolumeType first = kVolumeBox;
    VolumeType second = kVolumeBox;
    // Null means that the pair has no such test, and a table entry without a rule has null for
    // both. The callers check before they call.
    bool (*overlap)(const Volume&, const Volume&) = nullptr;
    SweepResult (*contact)(const Volume&, const Volume&) = nullptr;
    float secondNormal = kOpposite;
};

/// A rule also serves the reversed pair, unless that has one of its own.
constexpr PairRule kRules[] = {
    {kVolumeBox, kVolumeBox, Hits<SweepBoxes>, SweepBoxes},
    {kVolumeBox, kVolumeOrientedBox, Hits<SweepTurnedBoxes>, SweepTurnedBoxes},
    {kVolumeOrientedBox, kVolumeBox, Hits<SweepTurnedBoxes>, SweepTurnedBoxes},
    {kVolumeOrientedBox, kVolumeOrientedBox, Hits<SweepTurnedBoxes>, SweepTurnedBoxes},

    {kVolumeSphere, kVolumeSphere, SpheresMeet, SweepSpheres, kNone},
    {kVolumeSphere, kVolumeAtomic, SpheresMeet, SweepSpheres, kNone},
    {kVolumeSphere, kVolumeBox, Hits<SweepSphereBox>, SweepSphereBox},
    {kVolumeSphere, kVolumeOrientedBox, Hits<SweepSphereTurnedBox>, SweepSphereTurnedBox},
    {kVolumeSphere, kVolumePlane, SphereMeetsPlane, SweepSpherePlane},

    {kVolumeAtomic, kVolumeAtomic, SpheresMeet, SweepSpheres, kNone},
    {kVolumeAtomic, kVolumeBox, Hits<SweepSphereBox>, SweepSphereBox},
    {kVolumeAtomic, kVolumeOrientedBox, Hits<SweepSphereTurnedBox>, SweepSphereTurnedBox},

    {kVolumeLine, kVolumeSphere, nullptr, ProbeSphere, kSame},
    {kVolumeLine, kVolumeOrientedBox, nullptr, ProbeTurnedBox},
    {kVolumeLine, kVolumePlane, nullptr, ProbePlane},

    {kVolumeCapsule, kVolumeSphere, CapsuleMeetsSphere},
    {kVolumeCapsule, kVolumeAtomic, CapsuleMeetsSphere},
    {kVolumeCapsule, kVolumeOrientedBox, CapsuleMeetsTurnedBox},
    {kVolumeCapsule, kVolumeCapsule, CapsulesMeet},
    {kVolumeCapsule, kVolumePlane, CapsuleMeetsPlane},
};

// The order of the two loops matters. The first enters each rule under its reversed pair, the
// second under its own, so a rule written for a pair replaces a mirrored one. The turned box
// against box entry first gets the mirror of box against turned box, then its own rule. Entries
// are copied whole, so `first` still tells which order the tests expect.
constexpr auto kRuleByTypes = [] {
    std::array<std::array<PairRule, kVolumeTypeCount>, kVolumeTypeCount> table{};
    for (const PairRule& rule : kRules) table[rule.second][rule.first] = rule;
    for (const PairRule& rule : kRules) table[rule.first][rule.second] = rule;
    return table;
}();

}  // namespace

std::optional<Contact> FindPairContact(const ICollisionVolume& first, const ICollisionVolume& second) {
    const PairRule& rule = kRuleByTypes[first.GetType()][second.GetType()];
    // Capsules end here, since their rules have overlap tests only.
    if (!rule.contact) return std::nullopt;
    // For a box and a sphere the entry holds the sphere's rule, whose `first` is not the box, so
    // the volumes are swapped. Two volumes of one type keep the caller's order.
    const SweepResult hit = first.GetType() == rule.first ? rule.contact(first, second) : rule.contact(second, first);
    if (!hit) return std::nullopt;
    // The positions follow the caller's order even after a swap, each taken on that volume's own
    // path: at time 0.25, a path from 0 to 10 gives 2.5. The normals stay as the rule's test gave
    // them.
    return Contact{hit->time, GetPath(first).PointAt(hit->time), GetPath(second).PointAt(hit->time), hit->normal,
                   hit->normal * rule.secondNormal};
}

bool TestPair(const ICollisionVolume& first, const ICollisionVolume& second) {
    const PairRule& rule = kRuleByTypes[first.GetType()][second.GetType()];
    // Lines end here, since their rules have contact tests only.
    if (!rule.overlap) return false;
    return first.GetType() == rule.first ? rule.overlap(first, second) : rule.overlap(second, first);
}

}  // namespace ormo
