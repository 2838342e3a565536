#pragma once

#include "engine/core/math/matrix.h"
#include "game/base/fwd.h"

namespace ormo {
class IBoneTransformModifier;
}

namespace zb_skateboarding {

/// Stands a skater's upper body up against the tilt of his board, while his feet stay where the animation has them.
/// A model that lacks the nodes is left alone.
class CPostureRig : public virtual IObject {
public:
    explicit CPostureRig(IClump& model);

    void UpdateIkTargets();
    /// Eases the share of the tilt that is taken back towards `targetLean`, 0 to 1, and bends the spine by it.
    void UpdateUpright(float seconds, float targetLean, const CVector3& modelUp);

private:
    OrmoPtr<IClump> m_model;
    CMatrix m_mSpine;  ///< What the modifier reads.
    OrmoPtr<IBoneTransformModifier> m_spineModifier;
    float m_fLean = 0;
};

}  // namespace zb_skateboarding
