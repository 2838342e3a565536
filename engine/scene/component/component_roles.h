/// The parts that components living above the scene play for the scene's own code, each an interface of its own: the
/// object that owns a component finds its model, draws its level after its children and snaps its text through them,
/// and the scene files find their level and store a caption's spacing. A component's kind interface takes on a part
/// by deriving from it; the scene asks for the part of the component of the kind that plays it.
#pragma once

#include "engine/core/object/object.h"

namespace ormo {

class IClump;
class IWorld;

/// A component that may give its owner's model: a graphic drawn as a model, or a particle effect.
class IModelSource : public virtual IObject {
public:
    /// Whether the component speaks for its owner's model; then the model is GetShownModel, even when that is null.
    [[nodiscard]] virtual bool ShowsModel() const = 0;
    virtual OrmoPtr<IClump> GetShownModel() const = 0;
};

/// A component that owns a level. One at its normal detail is drawn after the owner's children, which stand in it.
class ILevelSource : public virtual IObject {
public:
    virtual OrmoPtr<IWorld> GetWorld() const = 0;
};

/// A component that writes a caption.
class ICaptionSource : public virtual IObject {
public:
    /// While set, as at first, an upright camera with parallel projection draws the text on whole pixels.
    virtual void SetPixelSnap(bool snap) = 0;
    /// The spacing in use: an override while one is set, else the font's.
    virtual float GetCharSpacing() = 0;
};

}  // namespace ormo
