// A source of light. It shines along its frame's at row, on what the cameras of its world draw.
#pragma once

#include <memory>

#include "platform/kit/world_member.h"

namespace kit {

/// The numbers are those of asset files.
enum class LightType : uint16_t { kDirectional = 1, kAmbient = 2, kPoint = 128, kSpot = 129, kSoftSpot = 130 };

enum LightFlags : uint8_t { kLightAtomics = 0x01, kLightWorld = 0x02 };

class CLight : public CWorldMember {
public:
    explicit CLight(LightType type) : m_type(type) {}
    ~CLight();

    /// On the same frame, in no world.
    std::shared_ptr<CLight> Clone() const;

    LightType GetType() const { return m_type; }
    /// Half the opening of a spot light, in radians.
    float GetConeAngle() const;
    void SetConeAngle(float radians);

    Vec4 color{1.0f};         ///< Red, green, blue and alpha, 0 to 1.
    float radius = 0.0f;      ///< Point and spot lights fade linearly to nothing at this distance.
    float coneCosine = 0.0f;  ///< Of the cone angle.
    uint8_t flags = kLightAtomics | kLightWorld;

private:
    LightType m_type;
};

}  // namespace kit
