/*
 * Copies lights, takes a dying light out of its world, and converts the cone angle to and from its
 * stored cosine.
 */
#include "platform/kit/light.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/world.h"

namespace kit {

CLight::~CLight() {
    if (CWorld* world = GetWorld()) {
        world->Remove(*this);
    }
}

std::shared_ptr<CLight> CLight::Clone() const {
    auto clone = std::make_shared<CLight>(m_type);
    clone->SetFrame(GetFrame());
    clone->color = color;
    clone->radius = radius;
    clone->coneCosine = coneCosine;
    clone->flags = flags;
    return clone;
}

float CLight::GetConeAngle() const {
    // The field is public, and a cosine even slightly past 1 would make acos return NaN.
    return std::acos(std::clamp(coneCosine, -1.0f, 1.0f));
}

void CLight::SetConeAngle(float radians) {
    coneCosine = std::cos(radians);
}

}  // namespace kit
