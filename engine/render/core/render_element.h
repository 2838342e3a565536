/// A scene element that draws itself through a camera: models and their geometry, effects, worlds and terrains, and
/// above render the game objects, the movies and the texts. The timeline they share is core's scene element.
#pragma once

#include "engine/core/event/scene_element.h"

namespace ormo {

class ICamera;

class IRenderElement : public virtual ISceneElement {
public:
    /// Draws for `camera`, which is in its update.
    virtual void Render(ICamera* camera) = 0;
};

}  // namespace ormo
