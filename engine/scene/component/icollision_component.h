/// A collision sphere that follows its object. The object's scene tests it against the scene's other volumes once a
/// frame and sends OBJECT_COLLISION. The give and receive masks are the volume's owner tag and mask.
#pragma once

#include <cstdint>

#include "engine/core/math/vector.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class ICollisionVolume;

class ICollisionComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentCollision;

    /// Changes nothing: the sphere is the only shape.
    virtual void SetShapeType(uint32_t type) = 0;
    virtual uint32_t GetShapeType() const = 0;
    /// 0 fits the radius and the offset to the object's bounding box.
    virtual void SetRadius(float radius) = 0;
    virtual float GetRadius() const = 0;
    virtual void SetDrawVolume(bool draw) = 0;
    [[nodiscard]] virtual bool IsDrawVolume() const = 0;
    /// The sphere's centre in the object's own space.
    virtual void SetOffset(const CVector3& offset) = 0;
    virtual const CVector3& GetOffset() const = 0;
    virtual OrmoPtr<ICollisionVolume> GetVolume() const = 0;
};

}  // namespace ormo
