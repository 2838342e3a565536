/// Scrolling, turning and scaling textures: a dictionary of named UV animations, played on a model's materials.
#pragma once

#include <memory>

#include "engine/render/animation/ianimation.h"

namespace kit {
class CUvAnimDictionary;
}

namespace ormo {

class IDff;

/// Its duration is always one second; the animation that plays it has the real one.
class ITextureCoordAnimationData : public virtual IAnimationData {
public:
    virtual const std::shared_ptr<const kit::CUvAnimDictionary>& GetDictionary() const = 0;
};

using ITextureCoordAnimationDataSeq = ISeq<OrmoPtr<ITextureCoordAnimationData>>;

/// Every update, playing or not, moves the collected materials' textures to the animation's time.
class ITextureCoordAnimation : public virtual IAnimation {
public:
    /// Gives each animated slot of the collected materials the data's animation of the same name, if it has one. The
    /// duration becomes that of the last one bound.
    virtual void BindMaterials() = 0;
    /// Collects the model's materials that have UV animations, each once.
    virtual void ApplyTo(IDff* model) = 0;
    virtual void RemoveFrom(IDff* model) = 0;
};

}  // namespace ormo
