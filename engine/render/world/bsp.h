/// The world section that the "bsp" and "rws" handlers fill.
#pragma once

#include <utility>

#include "engine/render/world/ibsp.h"
#include "engine/resource/resource.h"

namespace ormo {

class CBsp : public CResource, public virtual IBsp {
public:
    [[nodiscard]] bool Init(std::shared_ptr<kit::CWorld> world, std::string_view name) {
        m_world = std::move(world);
        SetName(name);
        return true;
    }

    /// Worlds are shared, never copied.
    OrmoPtr<IResource> Clone(CloneMode mode) override { return mode == kCloneShared ? this : nullptr; }
    kit::CWorld* GetWorld() const override { return m_world.get(); }

private:
    std::shared_ptr<kit::CWorld> m_world;
};

}  // namespace ormo
