/*
 * Builds paths, reshapes them, and sweeps profiles along them. Each function that reshapes returns
 * a new path and keeps `closed`, so they can be chained before a Sweep. Shifted, Sweep and
 * SweepEnds place their points through the same mitred offset, so a swept mesh, its ends and a
 * shifted path line up at every corner. An open path has one span fewer than points; a closed one
 * wraps round through GetPoint.
 */
#include "tools/datagen/levels/kit/path.h"

#include <glm/glm.hpp>

#include <algorithm>

#include "platform/kit/anim/spline.h"
#include "tools/datagen/formats/spline.h"

namespace datagen::levels {
namespace {

constexpr float kArcStep = 0.2f;  // radians
// Arcs turn by at most 0.2 radians, about 11 degrees, at each point, so they stay below this
// angle, while square corners exceed it.
constexpr float kCreaseDegrees = 35;

Vec3 GetSpanRight(const Path& path, size_t span) {
    // Needs a span that has some length and is not vertical, or there is no direction to
    // normalise.
    return glm::normalize(glm::cross(path.GetPoint(span + 1) - path.GetPoint(span), kUp));
}

/// Longer than 1 at a corner, so that what follows the path keeps its width.
Vec3 GetMitredRight(const Path& path, size_t point) {
    const size_t spans = path.CountSpans();
    // The ends of an open path have a single span, which then counts as both `before` and `after`.
    const Vec3 before = GetSpanRight(path, path.closed ? point + spans - 1 : std::max<size_t>(point, 1) - 1);
    const Vec3 after = GetSpanRight(path, path.closed ? point : std::min(point, spans - 1));
    // On a straight line this is the plain unit vector. At a right angle the sum is (1, 1) over 1,
    // with a length of 1.41. A path that turns straight back would divide by zero.
    return (before + after) / (1 + glm::dot(before, after));
}

Vec3 GetOffsetPoint(const Path& path, size_t point, Vec2 offset) {
    return path.GetPoint(point) + GetMitredRight(path, point) * offset.x + kUp * offset.y;
}

void AppendArc(std::vector<Vec3>& points, const Vec3& before, const Vec3& corner, const Vec3& after, float radius) {
    const Vec3 in = glm::normalize(corner - before);
    const Vec3 out = glm::normalize(after - corner);
    // Rounding can push the dot product just past 1, where acos gives no number.
    const float turn = std::acos(std::clamp(glm::dot(in, out), -1.0f, 1.0f));
    if (turn < kArcStep / 2) return points.push_back(corner);

    const Vec3 inward = glm::normalize(out - in * glm::dot(in, out));
    // The arc begins this far ahead of the corner. For a right angle and a radius of 100 that is
    // 100 cm, and nine points in eight steps lead to 100 cm beyond the corner.
    const Vec3 start = corner - in * radius * std::tan(turn / 2);
    const int steps = static_cast<int>(std::ceil(turn / kArcStep));
    for (int step = 0; step <= steps; ++step) {
        const float angle = turn * step / steps;
        const Vec3 point = start + (in * std::sin(angle) + inward * (1 - std::cos(angle))) * radius;
        // Where one arc ends and the next begins at the same place, the point is kept once.
        if (points.empty() || glm::distance(points.back(), point) > 1) points.push_back(point);
    }
}

}  // namespace

float Path::GetLength() const {
    float length = 0;
    for (size_t span = 0; span < CountSpans(); ++span) length += glm::distance(GetPoint(span), GetPoint(span + 1));
    return length;
}

Vec3 Path::GetPointAt(float distance) const {
    for (size_t span = 0; span < CountSpans(); ++span) {
        const float length = glm::distance(GetPoint(span), GetPoint(span + 1));
        if (distance < length) return glm::mix(GetPoint(span), GetPoint(span + 1), distance / length);
        distance -= length;
    }
    // Reached at or past the full length. On a closed path this wraps round to the first point.
    return GetPoint(CountSpans());
}

Path Straight(float length) {
    return {{{-length / 2, 0, 0}, {length / 2, 0, 0}}};
}

Path Rectangle(Vec2 size) {
    const Vec2 half = size / 2.0f;
    return {{{-half.x, 0, half.y}, {half.x, 0, half.y}, {half.x, 0, -half.y}, {-half.x, 0, -half.y}}, true};
}

Path Circle(float radius, int sides) {
    Path path{.closed = true};
    for (const Vec2& point : MakeArc({0, 0}, radius, 0, 360, sides)) path.points.emplace_back(point.x, 0, -point.y);
    // The arc ends at 360 degrees, on top of its first point, which a closed path must not repeat.
    path.points.pop_back();
    return path;
}

Path Rounded(const Path& path, float radius) {
    Path result{.closed = path.closed};
    const size_t count = path.points.size();
    for (size_t i = 0; i < count; ++i) {
        if (path.closed || (i > 0 && i + 1 < count)) {
            // Adding `count - 1` steps back by one without going below zero; GetPoint wraps the
            // result.
            AppendArc(result.points, path.GetPoint(i + count - 1), path.points[i], path.GetPoint(i + 1), radius);
        } else {
            result.points.push_back(path.points[i]);
        }
    }
    return result;
}

Path Smoothed(const Path& path, int spans) {
    const auto curve = ToKitSpline({path.points, path.closed});
    Path result{.closed = path.closed};
    // An open path needs one more point than it has spans; a closed one returns to its first.
    for (int i = 0; i < spans + (path.closed ? 0 : 1); ++i) {
        result.points.push_back(curve->Evaluate(static_cast<float>(i) / spans).position);
    }
    return result;
}

Path Resampled(const Path& path, float spacing) {
    const float length = path.GetLength();
    // A length of 200 with a spacing of 90 gives two spans of 100. Corners that fall between the
    // new points are cut off.
    const int spans = std::max(static_cast<int>(std::round(length / spacing)), 1);
    Path result{.closed = path.closed};
    for (int i = 0; i < spans + (path.closed ? 0 : 1); ++i)
        result.points.push_back(path.GetPointAt(length * i / spans));
    return result;
}

Path Shifted(const Path& path, Vec2 offset) {
    Path result{.closed = path.closed};
    for (size_t i = 0; i < path.points.size(); ++i) result.points.push_back(GetOffsetPoint(path, i, offset));
    return result;
}

CMeshBuilder Sweep(const Profile& profile, const Path& path) {
    CMeshBuilder mesh;
    Vec2 from(0);
    for (size_t span = 0; span < path.CountSpans(); ++span) {
        const auto corner = [&](size_t point, size_t rib, Vec2 uv) {
            return Vertex{.position = GetOffsetPoint(path, point, profile[rib]), .uv = uv};
        };
        // u is measured along the path itself, not along the offset edges, so both sides of a bend
        // share the same u.
        Vec2 to(from.x + glm::distance(path.GetPoint(span), path.GetPoint(span + 1)), 0);
        for (size_t rib = 0; rib + 1 < profile.size(); ++rib) {
            to.y += glm::distance(profile[rib], profile[rib + 1]);
            mesh.AddQuad(corner(span, rib, from), corner(span, rib + 1, {from.x, to.y}), corner(span + 1, rib + 1, to),
                         corner(span + 1, rib, {to.x, from.y}));
            from.y = to.y;
        }
        // v starts again at 0 for the next span, while u carries on.
        from = {to.x, 0};
    }
    return mesh.SmoothNormals(kCreaseDegrees);
}

CMeshBuilder SweepEnds(const Profile& profile, const Path& path) {
    if (path.closed) return {};
    const auto makeEnd = [&](size_t point) {
        return MakePolygon(profile).ForEachVertex(
            [&](Vertex& vertex) { vertex.position = GetOffsetPoint(path, point, Vec2(vertex.position)); });
    };
    // The far end is flipped so that the two ends face away from each other. Normals come last,
    // since the corners have been moved out of the polygon's own plane.
    return makeEnd(0).Append(makeEnd(path.CountSpans()).Flip()).FlatNormals();
}

}  // namespace datagen::levels
