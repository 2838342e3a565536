/// A model that always surrounds the viewer. Render draws it unrotated about the camera, with clip distances of its own
/// and without touching the depth buffer, so draw it first: everything after it covers it.
/// Below the horizon it draws only as deep as it can show past the far clip and past the edge of the camera's world,
/// whose lowest point it takes for ground that reaches out to the world's sides without a hole.
#pragma once

#include "engine/render/core/render_element.h"
#include "engine/render/model/iatomic.h"

namespace ormo {

class IBox;
class IDff;

class ISky : public virtual IRenderElement {
public:
    /// Null unloads.
    virtual void SetDff(IDff* model) = 0;
    virtual OrmoPtr<IDff> GetDff() const = 0;
    /// The model's root; null without a model.
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    virtual OrmoPtr<IAtomicSeq> GetAtomics() const = 0;
    /// `flags` is a set of BoundsFlags. Null without a model.
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t flags) = 0;

    /// 0.1 and 100 at first.
    virtual void SetNearClip(float distance) = 0;
    virtual float GetNearClip() const = 0;
    virtual void SetFarClip(float distance) = 0;
    virtual float GetFarClip() const = 0;
};

}  // namespace ormo
