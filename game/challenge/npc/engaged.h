/// The character that the player talks to or has taken a challenge from, and that challenge. The application owns the
/// one CEngagement and lends it, also as the level objects' IEngagedCharacter; the functions below reach it.
#pragma once

#include "game/base/fwd.h"
#include "game/world/engaged_character.h"

namespace zb_skateboarding {

class CChallenge;
class CNPC;
class CNPCBase;
class CSkateObject;

class CEngagement : public IEngagedCharacter {
public:
    OrmoPtr<CNPCBase> GetNPC() const { return m_npc.Lock(); }
    void SetNPC(OrmoWeakPtr<CNPCBase> npc) { m_npc = std::move(npc); }
    /// Drops that character's challenge too.
    void ReleaseNPC();
    /// As FindEngagedCharacter.
    OrmoPtr<CSkateObject> GetEngagedCharacter() const override;

private:
    OrmoWeakPtr<CNPCBase> m_npc;
};

OrmoPtr<CNPCBase> GetEngagedNPC();
void SetEngagedNPC(OrmoWeakPtr<CNPCBase> npc);
/// Drops that character's challenge too.
void ReleaseEngagedNPC();
/// Null for an info spot too.
OrmoPtr<CNPC> FindEngagedCharacter();
/// The challenge of the character that the player is engaged with, or null.
OrmoPtr<CChallenge> FindEngagedChallenge();

}  // namespace zb_skateboarding
