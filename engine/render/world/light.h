/// The engine's light. Call `Init` before anything else.
#pragma once

#include <memory>

#include "engine/render/world/ilight.h"

namespace ormo {

class CLight : public CSceneElement, public virtual ILight {
public:
    /// `type` is a LightType; any other value gives a soft spot.
    [[nodiscard]] bool Init(int32_t type);

    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    kit::CLight* GetRwLight() const override { return m_light.get(); }
    LightType GetType() const override { return m_eType; }
    void SetColor(const Color& color) override;
    Color GetColor() const override;
    void SetConeAngle(float radians) override;
    float GetConeAngle() const override;
    void SetRadius(float radius) override;
    float GetRadius() const override;
    void SetFlags(uint8_t flags) override;
    uint8_t GetFlags() const override;

private:
    /// The kit's light, which `Init` makes.
    kit::CLight& Light() const;

    OrmoPtr<IFrame> m_frame;
    std::shared_ptr<kit::CLight> m_light;
    LightType m_eType = kLightSoftSpot;
};

}  // namespace ormo
