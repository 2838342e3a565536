/// A model's projected shadow: its silhouette, drawn into a small texture and laid over the world's triangles.
#pragma once

#include "engine/core/math/vector.h"
#include "engine/core/object/object.h"

namespace ormo {

class IShadowTexture : public virtual IObject {
public:
    /// Pixels along a side. It counts only before the shadow is initialised.
    virtual void SetRasterSize(int32_t size) = 0;
    virtual int32_t GetRasterSize() const = 0;
    /// The share of its light that a surface loses under the silhouette, where it faces the light squarely just below
    /// the caster. A surface that the light meets at a slant loses less, by the cosine, one along the light nothing,
    /// and further below the caster the shadow fades out, to nothing at the depth.
    virtual void SetOpacity(float opacity) = 0;
    virtual float GetOpacity() const = 0;
    /// How far the shadow reaches along the light, below the caster.
    virtual void SetDepth(float depth) = 0;
    virtual float GetDepth() const = 0;
    /// From the light towards the scene.
    virtual void SetLightDirection(const CVector3& direction) = 0;
    virtual const CVector3& GetLightDirection() const = 0;
    /// Any direction that isn't parallel to the light.
    virtual void SetUp(const CVector3& up) = 0;
    virtual const CVector3& GetUp() const = 0;

    /// Queues a wire box around the space that the last Render searched.
    virtual void DrawBounds() = 0;
    /// Has the silhouette drawn into the texture before the next camera begins its frame. After the first time, only
    /// once a camera has had the shadow in view since the last: a shadow that no one sees isn't worth its drawing.
    virtual void Update() = 0;
    /// Darkens the world below the model, with the current camera, where that camera sees it.
    virtual void Render() = 0;
};

}  // namespace ormo
