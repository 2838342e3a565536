/*
 * Ties a kit light to a frame made for it and passes the light's settings straight through.
 * Colour, cone angle, radius and flags live in the kit light alone, so there is no second copy to
 * keep in step; the type is kept here.
 */
#include "engine/render/world/light.h"

#include "engine/render/core/frame.h"
#include "platform/kit/light.h"
#include "platform/os/contract.h"

namespace ormo {

bool CLight::Init(int32_t type) {
    // In the order of LightType.
    constexpr kit::LightType kKitTypes[] = {kit::LightType::kDirectional, kit::LightType::kAmbient,
                                            kit::LightType::kPoint, kit::LightType::kSpot, kit::LightType::kSoftSpot};
    // The range test keeps the table index below within 0 to 4: both -1 and 7 become 4, the soft
    // spot.
    m_eType = type >= kLightDirectional && type < kLightSoftSpot ? static_cast<LightType>(type) : kLightSoftSpot;
    m_frame = CFrame::New();
    if (!m_frame) return false;
    m_light = std::make_shared<kit::CLight>(kKitTypes[m_eType]);
    m_light->SetFrame(m_frame->GetRwFrame());
    return true;
}

// GetRwLight does not come through here, and gives null before `Init`.
kit::CLight& CLight::Light() const {
    ORMO_CHECK_MSG(m_light, "the light has not been initialised");
    return *m_light;
}

void CLight::SetColor(const Color& color) {
    Light().color = {color.r, color.g, color.b, color.a};
}

Color CLight::GetColor() const {
    const kit::Vec4& color = Light().color;
    return {color.r, color.g, color.b, color.a};
}

void CLight::SetConeAngle(float radians) {
    Light().SetConeAngle(radians);
}

float CLight::GetConeAngle() const {
    return Light().GetConeAngle();
}

void CLight::SetRadius(float radius) {
    Light().radius = radius;
}

float CLight::GetRadius() const {
    return Light().radius;
}

void CLight::SetFlags(uint8_t flags) {
    Light().flags = flags;
}

uint8_t CLight::GetFlags() const {
    return Light().flags;
}

}  // namespace ormo
