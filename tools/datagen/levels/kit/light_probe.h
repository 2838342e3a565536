/// How much light reaches a point of a level, found by casting rays.
#pragma once

#include <optional>

#include "tools/datagen/levels/kit/ray_tree.h"
#include "tools/datagen/modelling/color.h"

namespace datagen::levels {

/// What faces the sun gets `sun` on top of the others; keep that sum near white, since it is cut off there.
struct Lighting {
    Vec3 towardsSun{-0.5f, 0.75f, -0.45f};
    Color sun = Rgb(0x9C8858);
    Color sky = Rgb(0x8494BC);     ///< From above.
    Color bounce = Rgb(0xDCD0C4);  ///< From below.
};

class CLightProbe {
public:
    CLightProbe(const Mesh& casters, const Lighting& lighting);

    const Vec3& GetTowardsSun() const { return m_towardsSun; }
    const CRayTree& GetCasters() const { return m_casters; }
    /// Red, green and blue, where 1 leaves a colour as it is.
    Vec3 Measure(const Vec3& position, const Vec3& normal) const;
    /// For a point that may lie inside a solid, as the ground under a ramp does. That takes the light from just
    /// outside, so that no darkness leaks out across its triangles. Nothing when it is too deep inside to matter.
    std::optional<Vec3> MeasureOutside(const Vec3& position, const Vec3& normal) const;

private:
    /// Both from 0 to 1. `axes` has the normal as its third.
    float MeasureSunshine(const Vec3& origin, const glm::mat3& axes) const;
    float MeasureOpenness(const Vec3& origin, const glm::mat3& axes) const;

    CRayTree m_casters;
    Lighting m_lighting;
    Vec3 m_towardsSun;
};

}  // namespace datagen::levels
