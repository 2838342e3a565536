/*
 * Sorts the lights that match a flag into an ambient sum, a directional list and a local list of
 * point and spot lights, packed into vectors. Lights beyond a list's `kMaxLights` are dropped in
 * the order given.
 */
#include "platform/kit/gl/lighting.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace kit::gl {
namespace {

constexpr float kHardEdge = 1e6f;   // sharpness: full light right inside the cone
constexpr float kEveryWay = -2.0f;  // a cone cosine below that of any ray

Vec3 DirectionOf(const CLight& light) {
    const Vec3 at(light.GetWorldMatrix()[kAt]);
    const float length = glm::length(at);
    // A zero axis stays zero instead of being divided by its length.
    return length > 0.0f ? at / length : at;
}

Lighting::Local ToLocal(const CLight& light, const Vec3& position) {
    const float cosine = light.GetType() == LightType::kPoint ? kEveryWay : light.coneCosine;
    const bool soft = light.GetType() == LightType::kSoftSpot;
    // A soft cosine of 0.75 gives 1 / 0.25 = 4; the floor keeps a cosine of 1 from dividing by
    // zero.
    const float sharpness = soft ? 1.0f / std::max(1.0f - cosine, 1.0f / kHardEdge) : kHardEdge;
    return {Vec4(Vec3(light.color), sharpness), Vec4(DirectionOf(light), cosine), Vec4(position, 1.0f / light.radius)};
}

}  // namespace

void Lighting::Gather(std::span<CLight* const> lights, LightFlags flag, const Sphere& bounds, bool hasNormals) {
    ambient = Vec3(0.0f);
    directionalCount = localCount = 0;
    // Without normals both lists stay empty and only ambient light is gathered.
    const int room = hasNormals ? kMaxLights : 0;
    for (const CLight* light : lights) {
        if (!(light->flags & flag)) continue;
        if (light->GetType() == LightType::kAmbient) {
            ambient += Vec3(light->color);
        } else if (light->GetType() == LightType::kDirectional) {
            if (directionalCount < room) directional[directionalCount++] = {light->color, Vec4(DirectionOf(*light), 0)};
        } else if (localCount < room && light->radius > 0.0f) {
            const Vec3 position(light->GetWorldMatrix()[kPosition]);
            // Radii 5 and 2 keep a light at distance 6 but not at 7; a spot's cone is ignored.
            if (glm::distance(position, bounds.centre) < light->radius + bounds.radius) {
                local[localCount++] = ToLocal(*light, position);
            }
        }
    }
}

}  // namespace kit::gl
