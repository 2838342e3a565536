/// What the skater, his camera and the level's objects may ask of the challenge that the player has taken, without
/// seeing the challenges themselves. `IGameEnv::GetChallengeInPlay` finds it.
#pragma once

#include "game/base/fwd.h"

namespace zb_skateboarding {

class IChallengeInPlay : public virtual IObject {
public:
    /// Places the players where the challenge starts them; false when it has no place of its own.
    [[nodiscard]] virtual bool SpawnPlayer() = 0;
    [[nodiscard]] virtual bool Succeeded() const = 0;
    /// Starts the challenge over: its clock, its goals and its objects.
    virtual void Restart() = 0;
    /// Draws the objects that the challenge holds, through one player's camera.
    virtual void RenderObjects(ICamera* camera) = 0;
};

}  // namespace zb_skateboarding
