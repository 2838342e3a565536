/// The component that gives a scene its level: it owns the world, loads its section and draws it.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component/component_roles.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class IBox;
class IWorld;

class IWorldComponent : public virtual IComponent, public virtual ILevelSource {
public:
    static constexpr ComponentKind kKind = kComponentWorld;

    /// A world section, or a package whose first section is taken; the empty path leaves an empty world.
    /// A failure is logged as an error, and the world keeps what it had.
    virtual void LoadWorld(std::string_view path) = 0;
    virtual const std::string& GetBspPath() const = 0;
    OrmoPtr<IWorld> GetWorld() const override = 0;

    // The world's own settings; see IWorld.
    [[nodiscard]] virtual bool SetBounds(IBox* box) = 0;
    virtual OrmoPtr<IBox> GetBounds() const = 0;
    virtual void SetLOD(int32_t lod) = 0;
    virtual int32_t GetLOD() const = 0;
    virtual void SetNearMidClipPercent(float share) = 0;
    virtual float GetNearMidClipPercent() const = 0;
    virtual void SetFarMidClipPercent(float share) = 0;
    virtual float GetFarMidClipPercent() const = 0;
};

}  // namespace ormo
