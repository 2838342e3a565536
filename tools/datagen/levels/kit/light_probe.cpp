/*
 * Measures light at a point by tracing rays against a fixed set of casters. Measure blends sky and
 * bounce light by the way the surface faces, dims that by nearby geometry, and adds sunshine if
 * the surface faces the sun. MeasureOutside first looks for the back of a face overhead, which
 * means that the point is inside a solid, and then hands Measure either the point itself or one
 * just past the nearest way out. Normals are taken to be of unit length.
 */
#include "tools/datagen/levels/kit/light_probe.h"

#include <glm/glm.hpp>

#include <algorithm>

#include "tools/datagen/levels/kit/path.h"

namespace datagen::levels {
namespace {

constexpr int kSunRays = 8;
constexpr int kSkyRays = 10;
constexpr float kSunRange = 4000;     // cm
constexpr float kShadowBlur = 20;     ///< The radius over which sunshine is averaged.
constexpr float kSunRadius = 0.025f;  // radians
constexpr float kOcclusionRange = 170;
constexpr float kOcclusionStrength = 0.6f;
constexpr float kSurfaceGap = 1.5f;  ///< Between a surface and where its rays start.
constexpr float kTallestSolid = 2000;
constexpr float kLongestWayOut = 120;

/// Points that cover the unit disc evenly, on a spiral.
Vec2 GetDiscPoint(int index, int count) {
    constexpr float kGoldenAngle = 2.39996f;
    // The radius stays below 1, at most 0.975 for ten points, so MeasureOpenness can take the root
    // of what is left.
    return Vec2(std::cos(index * kGoldenAngle), std::sin(index * kGoldenAngle)) * std::sqrt((index + 0.5f) / count);
}

glm::mat3 GetAxes(const Vec3& normal) {
    // A normal that is nearly vertical has no useful cross product with up, so z takes its place.
    const Vec3 across = glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.99f ? kUp : Vec3(0, 0, 1)));
    return {across, glm::cross(normal, across), normal};
}

/// Also lifted a little, since the foot of a wall lies in the plane of the ground.
Vec3 GetRayOrigin(const Vec3& position, const Vec3& normal) {
    return position + (normal + kUp / 2.0f) * kSurfaceGap;
}

}  // namespace

CLightProbe::CLightProbe(const Mesh& casters, const Lighting& lighting)
    : m_casters(casters.faces), m_lighting(lighting), m_towardsSun(glm::normalize(lighting.towardsSun)) {}

float CLightProbe::MeasureSunshine(const Vec3& origin, const glm::mat3& axes) const {
    int lit = 0;
    int counted = 0;
    for (int ray = 0; ray < kSunRays; ++ray) {
        // One offset in the plane of the surface serves twice: it moves the start by up to 20 cm
        // and tilts the ray a little.
        const Vec3 offset = axes * Vec3(GetDiscPoint(ray, kSunRays), 0);
        const auto hit = m_casters.Trace(origin + offset * kShadowBlur,
                                         glm::normalize(m_towardsSun + offset * kSunRadius), kSunRange);
        // A ray that meets a back began inside something, and says nothing about this surface.
        counted += !hit || !hit->fromBehind;
        lit += !hit;
    }
    // With two rays begun inside, three blocked and three free, this is 3 / 6. If none counts, the
    // point is dark.
    return counted > 0 ? static_cast<float>(lit) / counted : 0;
}

float CLightProbe::MeasureOpenness(const Vec3& origin, const glm::mat3& axes) const {
    float occlusion = 0;
    for (int ray = 0; ray < kSkyRays; ++ray) {
        const Vec2 lean = GetDiscPoint(ray, kSkyRays);
        // Raising evenly spread disc points onto the hemisphere gathers the rays around the
        // normal.
        const auto hit =
            m_casters.Trace(origin, axes * Vec3(lean, std::sqrt(1 - glm::dot(lean, lean))), kOcclusionRange);
        // Near things darken more: a hit at 85 cm adds a half. If all ten rays did so, the
        // openness would be 0.7; it cannot fall below 0.4.
        if (hit) occlusion += 1 - hit->distance / kOcclusionRange;
    }
    return 1 - kOcclusionStrength * occlusion / kSkyRays;
}

Vec3 CLightProbe::Measure(const Vec3& position, const Vec3& normal) const {
    const Vec3 origin = GetRayOrigin(position, normal);
    const glm::mat3 axes = GetAxes(normal);
    const float openness = MeasureOpenness(origin, axes);
    Vec3 light = glm::mix(ToUnit(m_lighting.bounce), ToUnit(m_lighting.sky), (normal.y + 1) / 2) * openness;
    if (const float facing = glm::dot(normal, m_towardsSun); facing > 0) {
        light += Vec3(ToUnit(m_lighting.sun)) * (facing * MeasureSunshine(origin, axes));
    }
    return light;
}

std::optional<Vec3> CLightProbe::MeasureOutside(const Vec3& position, const Vec3& normal) const {
    const Vec3 origin = GetRayOrigin(position, normal);
    const auto above = m_casters.Trace(origin, normal, kTallestSolid);
    if (!above || !above->fromBehind) return Measure(position, normal);

    const glm::mat3 axes = GetAxes(normal);
    std::optional<Vec3> wayOut;
    float range = kLongestWayOut;
    for (const Vec3& direction : {axes[0], -axes[0], axes[1], -axes[1]}) {
        // Each hit shortens the range for the directions that follow, so the nearest way out wins.
        // Hits at 80 and then 50 cm give a point 51.5 cm away.
        if (const auto hit = m_casters.Trace(origin, direction, range); hit && hit->fromBehind) {
            range = hit->distance;
            wayOut = position + direction * (range + kSurfaceGap);
        }
    }
    return wayOut ? std::optional(Measure(*wayOut, normal)) : std::nullopt;
}

}  // namespace datagen::levels
