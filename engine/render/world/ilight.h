/// A light with a frame of its own. It shines along the frame's at row once it has been added to a world.
#pragma once

#include "engine/core/event/scene_element.h"
#include "engine/render/core/color.h"

namespace kit {
class CLight;
}

namespace ormo {

class IFrame;

enum LightType : int32_t {
    kLightDirectional,
    kLightAmbient,
    kLightPoint,
    kLightSpot,
    kLightSoftSpot,
};

class ILight : public virtual ISceneElement {
public:
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual kit::CLight* GetRwLight() const = 0;
    virtual LightType GetType() const = 0;
    virtual void SetColor(const Color& color) = 0;
    virtual Color GetColor() const = 0;
    /// Half the opening of a spot light.
    virtual void SetConeAngle(float radians) = 0;
    virtual float GetConeAngle() const = 0;
    virtual void SetRadius(float radius) = 0;
    virtual float GetRadius() const = 0;
    /// A set of kit::LightFlags: whether it lights atomics (1) and the level (2). Both at first.
    virtual void SetFlags(uint8_t flags) = 0;
    virtual uint8_t GetFlags() const = 0;
};

}  // namespace ormo
