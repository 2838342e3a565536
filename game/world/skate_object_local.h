/// A level object that, with "localNPC", is carried to the engaged character before each use.
#pragma once

#include "game/world/skate_object.h"

namespace zb_skateboarding {

class CSkateObjectLocal : public CSkateObject {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;

protected:
    /// Nothing without an engaged character.
    void UpdateLocalPlacement() const;

    bool m_bLocalNPC = false;
};

}  // namespace zb_skateboarding
