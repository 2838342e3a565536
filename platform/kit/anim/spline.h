// A smooth curve through a list of points: a uniform cubic B-spline whose control polygon is solved from them.
// The parameter runs from 0 to 1 and gives each span between two points an equal share. Never changes once made.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

/// The numbers are the ones that files use.
enum class SplineType : int32_t { kOpen = 1, kClosed = 2 };

/// Position and unit direction of travel. The direction is zero where the curve stands still.
struct CurvePoint {
    glm::vec3 position{0.0f};
    glm::vec3 direction{0.0f};
};

class CSpline {
public:
    /// Null for an unknown type, fewer than two points, or a point that is not finite.
    static std::shared_ptr<const CSpline> Create(std::vector<glm::vec3> points, SplineType type,
                                                 std::string_view name = {});

    const std::string& GetName() const { return m_name; }
    SplineType GetType() const { return m_type; }
    /// The points that the curve passes through.
    std::span<const glm::vec3> GetPoints() const { return m_points; }
    /// Two more than there are points on an open curve, three more on a closed one.
    std::span<const glm::vec3> GetControlPolygon() const { return m_polygon; }

    /// `parameter` is clamped to [0, 1].
    CurvePoint Evaluate(float parameter) const;

private:
    CSpline(std::vector<glm::vec3> points, SplineType type, std::string_view name);

    std::string m_name;
    SplineType m_type;
    std::vector<glm::vec3> m_points;
    std::vector<glm::vec3> m_polygon;
};

}  // namespace kit
