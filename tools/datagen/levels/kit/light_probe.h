/// How much light reaches a point of a level, found by casting rays.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/query/queries.h"
#include "tools/datagen/modelling/color.h"

namespace datagen::levels {

/// What faces the sun gets `sun` on top of the others; keep that sum near white, since it is cut off there.
struct Lighting {
    Vec3 towardsSun{-0.5f, 0.75f, -0.45f};
    Color sun = Rgb(0x8E7C54);
    Color sky = Rgb(0x94A2C0);     ///< From above.
    Color bounce = Rgb(0xB0A498);  ///< From below.
};

class CLightProbe {
public:
    struct Hit {
        Vec3 position;
        Vec3 normal;
        float distance;
        bool fromBehind;
    };

    CLightProbe(const Mesh& casters, const Lighting& lighting);

    const Vec3& GetTowardsSun() const { return m_towardsSun; }
    /// The nearest caster along a direction of unit length.
    std::optional<Hit> Trace(const Vec3& origin, const Vec3& direction, float range);
    /// Red, green and blue, where 1 leaves a colour as it is.
    Vec3 Measure(const Vec3& position, const Vec3& normal);
    /// For a point that may lie inside a solid, as the ground under a ramp does. That takes the light from just
    /// outside, so that no darkness leaks out across its triangles. Nothing when it is too deep inside to matter.
    std::optional<Vec3> MeasureOutside(const Vec3& position, const Vec3& normal);

private:
    /// Both from 0 to 1. `axes` has the normal as its third.
    float MeasureSunshine(const Vec3& origin, const glm::mat3& axes);
    float MeasureOpenness(const Vec3& origin, const glm::mat3& axes);

    std::shared_ptr<kit::CWorld> m_casters;
    Lighting m_lighting;
    Vec3 m_towardsSun;
    std::vector<kit::TriangleHit> m_hits;
};

}  // namespace datagen::levels
