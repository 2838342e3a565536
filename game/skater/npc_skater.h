/// A computer skater: a race's opponent. It crouches all the way, steers to its saved position and jumps when told to.
/// Whoever owns it updates it.
#pragma once

#include "game/skater/skater.h"

namespace zb_skateboarding {

class CNPCSkater : public CSkater {
public:
    /// From the character's own "_npc.xml", or from `fileName` for kOtherCharacter.
    [[nodiscard]] bool Load(IWorld& world, int32_t character, std::string_view fileName);

    /// Keeps its heading.
    void PlaceAt(const CVector3& position);
    /// Lifts it just clear of the ground where it is, and sets it rolling.
    void Respawn() override;
    /// Answers whether it is in the air; on the ground it becomes ready to jump at once.
    bool LatchGrounded();

    [[nodiscard]] bool IsPlayer() const override { return false; }

private:
    void Drive(float seconds) override;
};

}  // namespace zb_skateboarding
