#include "game/challenge/npc/engaged.h"

#include "game/base/game_env.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/npc.h"

namespace zb_skateboarding {

OrmoPtr<CNPC> FindEngagedCharacter() {
    return QueryPtr<CNPC>(Env().GetEngagedNPC());
}

OrmoPtr<CChallenge> FindEngagedChallenge() {
    const OrmoPtr<CNPCBase> npc = Env().GetEngagedNPC();
    return npc ? npc->GetChallenge() : nullptr;
}

}  // namespace zb_skateboarding
