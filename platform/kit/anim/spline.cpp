/*
 * Builds a cubic curve that passes through given points and evaluates it span by span. Creation
 * checks the points, solves for control points that pull the curve onto them, and pads these at
 * the ends so that each span has four neighbours to read. Evaluation uses only the padded polygon,
 * whose length alone tells how many spans there are.
 */
#include "platform/kit/anim/spline.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace kit {
namespace {

/// Solves (c[i - 1] + 4 c[i] + c[i + 1]) / 6 = points[i]. The ends of an open curve stay on their points, which leaves
/// it without curvature there.
std::vector<glm::vec3> SolveControlPoints(const std::vector<glm::vec3>& points, bool closed) {
    // Each relaxation sweep at least halves the error, so this many exhaust a float's precision.
    constexpr int kSweeps = 24;
    const size_t count = points.size();
    // An open curve skips both ends, so with two points nothing is solved and the curve is a
    // straight line. On a closed one the modulo joins the last point to the first.
    const size_t fixedEnd = closed ? 0 : 1;
    std::vector<glm::vec3> controls = points;
    for (int sweep = 0; sweep < kSweeps; ++sweep) {
        for (size_t i = fixedEnd; i < count - fixedEnd; ++i) {
            // Updated in place, so each point already uses its predecessor's new value from the
            // same sweep.
            controls[i] = (6.0f * points[i] - controls[(i + count - 1) % count] - controls[(i + 1) % count]) * 0.25f;
        }
    }
    return controls;
}

std::vector<glm::vec3> BuildControlPolygon(const std::vector<glm::vec3>& points, bool closed) {
    const std::vector<glm::vec3> controls = SolveControlPoints(points, closed);
    // Mirroring the neighbour through the open end makes the end formula give the point itself:
    // (2a - b + 4a + b) / 6 = a.
    std::vector<glm::vec3> polygon{closed ? controls.back() : 2.0f * controls[0] - controls[1]};
    polygon.insert(polygon.end(), controls.begin(), controls.end());
    if (closed) {
        polygon.insert(polygon.end(), {controls[0], controls[1]});
    } else {
        polygon.push_back(2.0f * controls.back() - controls[controls.size() - 2]);
    }
    return polygon;
}

bool IsFinite(const glm::vec3& point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

}  // namespace

// The polygon is built from `m_points`, because `points` has been moved from by then. This relies
// on `m_points` being declared before `m_polygon`.
CSpline::CSpline(std::vector<glm::vec3> points, SplineType type, std::string_view name)
    : m_name(name),
      m_type(type),
      m_points(std::move(points)),
      m_polygon(BuildControlPolygon(m_points, type == SplineType::kClosed)) {}

std::shared_ptr<const CSpline> CSpline::Create(std::vector<glm::vec3> points, SplineType type, std::string_view name) {
    const bool knownType = type == SplineType::kOpen || type == SplineType::kClosed;
    // The control polygon reads a second point and a second-to-last one, so fewer than two would
    // index out of range.
    if (!knownType || points.size() < 2 || !std::ranges::all_of(points, IsFinite)) {
        return nullptr;
    }
    return std::shared_ptr<const CSpline>(new CSpline(std::move(points), type, name));
}

CurvePoint CSpline::Evaluate(float parameter) const {
    const size_t spanCount = m_polygon.size() - 3;
    // NaN fails the comparison and counts as 0. Four points on an open curve make three spans, so
    // 0.5 becomes 1.5: span 1, u = 0.5.
    const float along = (parameter > 0.0f ? std::min(parameter, 1.0f) : 0.0f) * static_cast<float>(spanCount);
    // Parameter 1 would begin a span past the end; it becomes u = 1 on the last span instead.
    const size_t span = std::min(static_cast<size_t>(along), spanCount - 1);
    const float u = along - static_cast<float>(span);

    // The span as a polynomial in u, relative to its second control point so that far-off curves keep their precision.
    const glm::vec3& origin = m_polygon[span + 1];
    const glm::vec3 before = m_polygon[span] - origin;
    const glm::vec3 next = m_polygon[span + 2] - origin;
    const glm::vec3 after = m_polygon[span + 3] - origin;
    const glm::vec3 constant = (before + next) / 6.0f;
    const glm::vec3 linear = (next - before) / 2.0f;
    const glm::vec3 square = (before + next) / 2.0f;
    const glm::vec3 cube = (after - before - 3.0f * next) / 6.0f;

    // The derivative by u, not by the parameter. Only its direction is returned, so the scale
    // doesn't matter.
    const glm::vec3 velocity = linear + (2.0f * square + 3.0f * u * cube) * u;
    const float speed = glm::length(velocity);
    return {origin + constant + (linear + (square + cube * u) * u) * u, speed > 0.0f ? velocity / speed : velocity};
}

}  // namespace kit
