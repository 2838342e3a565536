/// The component that surrounds the viewer with a sky model. Put its object in an early render list.
/// Properties: "nearClip" and "farClip" (float), "resourcePath" (string).
#pragma once

#include "engine/scene/component/icomponent.h"

namespace ormo {

class ISky;

class ISkyComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentSky;

    /// The empty path unloads. A file that gives no model unloads too, and logs an error.
    virtual void LoadSkyGraphic(std::string_view path) = 0;
    virtual const std::string& GetResourcePath() const = 0;
    virtual OrmoPtr<ISky> GetSky() const = 0;
    virtual void SetNearClip(float distance) = 0;
    virtual float GetNearClip() const = 0;
    virtual void SetFarClip(float distance) = 0;
    virtual float GetFarClip() const = 0;
};

}  // namespace ormo
