/*
 * Copies the engaged character's matrix onto the object's own frame when a subclass asks for it.
 */
#include "game/world/skate_object_local.h"

#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/game_env.h"
#include "game/world/engaged_character.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {

bool CSkateObjectLocal::Init(IGameObject* gameObject) {
    CObjectVariables(gameObject).Read("localNPC", m_bLocalNPC);
    return CSkateObject::Init(gameObject);
}

void CSkateObjectLocal::UpdateLocalPlacement() const {
    const OrmoPtr<CSkateObject> npc = m_bLocalNPC ? Env().Get<IEngagedCharacter>().GetEngagedCharacter() : nullptr;
    if (!npc || !npc->GetGameObject()) return;
    // The former placement is overwritten and not kept, so once nobody is engaged the object stays
    // where it was last carried.
    if (const OrmoPtr<IFrame> frame = GetRootFrame()) frame->SetMatrix(npc->GetGameObject()->GetFrame()->GetMatrix());
}

}  // namespace zb_skateboarding
