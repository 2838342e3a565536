/*
 * Keeps the computer skaters by name and turns the engine's collision events into bumps for the
 * player. Init subscribes HandleEvent; each collision then has its two models looked up among the
 * players and among the registered skaters. CreateNPCSkater doesn't register what it makes, so a
 * skater takes part in bumps just after AddSkater.
 */
#include "game/skater/npc_skater_mgr.h"

#include "engine/render/model/iclump.h"
#include "game/base/game_env.h"
#include "game/physics/body/bumper.h"
#include "game/physics/skater_physics.h"
#include "game/skater/npc_skater.h"
#include "game/skater/player_skater.h"

namespace zb_skateboarding {

bool CNPCSkaterMgr::Init() {
    m_contacts.Subscribe({CLASS_OBJECT}, this, &CNPCSkaterMgr::HandleEvent);
    return true;
}

OrmoPtr<CNPCSkater> CNPCSkaterMgr::CreateNPCSkater(int32_t character, std::string_view fileName) const {
    IWorld* world = Env().GetLevel().world;
    const OrmoPtr<CNPCSkater> skater = world ? CreateObject<CNPCSkater>() : nullptr;
    // Null as well when the level has no world to load into.
    return skater && skater->Load(*world, character, fileName) ? skater : nullptr;
}

void CNPCSkaterMgr::AddSkater(CNPCSkater* skater, std::string_view name) {
    if (skater) m_skaters[name] = skater;
}

void CNPCSkaterMgr::RemoveSkater(std::string_view name) {
    m_skaters.Erase(name);
}

OrmoPtr<CNPCSkater> CNPCSkaterMgr::FindSkaterByModel(uint32_t identity) const {
    for (const auto& [name, skater] : m_skaters) {
        // A skater without a model is passed over.
        if (skater->GetModel() && skater->GetModel()->GetIdentity() == identity) return skater;
    }
    return nullptr;
}

int32_t CNPCSkaterMgr::HandleEvent(const Event& event) {
    // Each path answers that the event was passed on, so handling a bump here doesn't claim it.
    if (!event.Is(CLASS_OBJECT, OBJECT_COLLISION) || m_skaters.IsEmpty()) return kEventPassed;
    OrmoPtr<ISceneElement> playerModel = QueryPtr<ISceneElement>(event.object1);
    OrmoPtr<ISceneElement> otherModel = QueryPtr<ISceneElement>(event.object2);
    if (!playerModel || !otherModel) return kEventPassed;
    // The player may be either object of the event, so the pair is swapped when the first isn't
    // one. If neither is a player, the lookup below gives null and nothing happens. The same goes
    // for two players, as the second isn't among the registered skaters.
    if (!FindPlayerByModel(playerModel)) std::swap(playerModel, otherModel);

    CPlayerSkater* player = FindPlayerByModel(playerModel);
    const OrmoPtr<CNPCSkater> other = FindSkaterByModel(otherModel->GetIdentity());
    if (player && other) BumpSkaters(*player, *other);
    return kEventPassed;
}

void CNPCSkaterMgr::BumpSkaters(CSkater& player, const CSkater& other) {
    // The record is made from both bodies but added to the player's alone.
    player.GetPhysics().AddCollisionRecord(CreateObject<CSkaterCollData>(player.GetPhysics(), other.GetPhysics()));
}

}  // namespace zb_skateboarding
