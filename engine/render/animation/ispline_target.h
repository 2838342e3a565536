/// What a spline's orientation keys can look at: a thing placed in the level by its frame, such as a game object. A
/// spline finds its named points' targets through a finder that its user hands it, so it needs no scene of its own.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

class IFrame;

class ISplineTarget : public virtual IObject {
public:
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
};

/// The target of exactly that name, or null.
using SplineTargetFinder = std::function<OrmoPtr<ISplineTarget>(std::string_view name)>;

}  // namespace ormo
