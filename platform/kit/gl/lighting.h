// The lights that reach one object, in the form in which the shader takes them.
#pragma once

#include <array>
#include <span>

#include "platform/kit/light.h"

namespace kit::gl {

struct Lighting {
    /// Of each kind; further ones, in the order in which they joined the world, are left out.
    static constexpr int kMaxLights = 8;

    struct Directional {
        Vec4 color{0.0f};
        Vec4 direction{0.0f};
    };

    struct Local {
        Vec4 colorAndSharpness{0.0f};
        Vec4 directionAndCosine{0.0f};
        Vec4 positionAndFalloff{0.0f};
    };

    /// Takes the lights that have `flag` and reach `bounds`. Without normals only ambient light counts.
    void Gather(std::span<CLight* const> lights, LightFlags flag, const Sphere& bounds, bool hasNormals);

    Vec3 ambient{0.0f};
    int directionalCount = 0;
    int localCount = 0;
    std::array<Directional, kMaxLights> directional;
    std::array<Local, kMaxLights> local;
};

}  // namespace kit::gl
