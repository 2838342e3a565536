/// The component that gives a game object a camera, which it adds to the scene's world.
#pragma once

#include "engine/scene/component/icomponent.h"

namespace ormo {

class ICamera;

enum CameraType : int32_t {
    kCameraPerspective,
    kCameraFlat,  ///< Parallel, looking straight down.
};

class ICameraComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentCamera;

    virtual OrmoPtr<ICamera> GetCamera() const = 0;
    /// A CameraType. The first camera hangs on the owner's frame; a change replaces it by one with a frame of its own
    /// and the same render target.
    virtual void SetType(int32_t type) = 0;
    virtual int32_t GetCameraType() const = 0;
};

}  // namespace ormo
