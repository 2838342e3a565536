/*
 * Reaches the one CEngagement through the environment and looks up the character or his challenge
 * from there. The link is weak, so a character who has been destroyed reads as null.
 */
#include "game/challenge/npc/engaged.h"

#include "game/base/game_env.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/npc.h"

namespace zb_skateboarding {

// The challenge is dropped first, while the link still leads to the character.
void CEngagement::ReleaseNPC() {
    if (const OrmoPtr<CNPCBase> npc = GetNPC()) npc->SetChallenge(nullptr);
    m_npc.Reset();
}

OrmoPtr<CSkateObject> CEngagement::GetEngagedCharacter() const {
    return QueryPtr<CNPC>(GetNPC());
}

OrmoPtr<CNPCBase> GetEngagedNPC() {
    return Env().Get<CEngagement>().GetNPC();
}

void SetEngagedNPC(OrmoWeakPtr<CNPCBase> npc) {
    Env().Get<CEngagement>().SetNPC(std::move(npc));
}

void ReleaseEngagedNPC() {
    Env().Get<CEngagement>().ReleaseNPC();
}

OrmoPtr<CNPC> FindEngagedCharacter() {
    return QueryPtr<CNPC>(GetEngagedNPC());
}

OrmoPtr<CChallenge> FindEngagedChallenge() {
    const OrmoPtr<CNPCBase> npc = GetEngagedNPC();
    return npc ? npc->GetChallenge() : nullptr;
}

}  // namespace zb_skateboarding
