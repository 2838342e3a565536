/// A ribbon that follows two moving points and fades out behind them. It moves only in Update, whether the element
/// runs or not, and Render draws both its sides.
#pragma once

#include <memory>

#include "engine/core/math/vector.h"
#include "engine/render/core/render_element.h"
#include "platform/kit/types.h"

namespace kit {
class CClump;
}

namespace ormo {

class IMotionTrail : public virtual IRenderElement {
public:
    /// Starts over, invisible, with room for `segmentCount` + 1 pairs of points (a new trail has 15 + 1). False,
    /// changing nothing, for a count that is negative or too large for one mesh.
    [[nodiscard]] virtual bool Init(int32_t segmentCount) = 0;
    virtual const std::shared_ptr<kit::CClump>& GetKitClump() const = 0;

    /// Recolours the whole ribbon. The alpha is the opacity with which new pairs start; it is 0 at first.
    virtual void SetColor(kit::Color color) = 0;
    /// The least time between two pairs. In between, the newest pair follows the points.
    virtual void SetSegmentInterval(float seconds) = 0;
    /// Only stored.
    virtual void SetReserved(float value) = 0;

    /// Gathers the whole ribbon on the two points, so that it doesn't stretch from where it was last used.
    virtual void Reset(const CVector3& a, const CVector3& b) = 0;
    /// The points are in world space.
    virtual void Update(const CVector3& a, const CVector3& b, float seconds) = 0;
};

}  // namespace ormo
