// Which level object a name stands for, in each kind of manager. The first prefix that fits decides.

#include <array>
#include <span>

#include "game/world/camera_data.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_object_makers.h"
#include "game/world/objects/bonus_gap.h"
#include "game/world/objects/emitter_object.h"
#include "game/world/objects/markers.h"
#include "game/world/objects/power_up.h"
#include "game/world/objects/skitch.h"
#include "game/world/objects/spawn.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

// Names that start with `prefix` are made by `create`, which gets the manager that asks, so that a
// child can copy its state.
struct FactoryRow {
    std::string_view prefix;
    OrmoPtr<CSkateObject> (*create)(const CSkateObjectMgr& owner);
};

template <class T>
OrmoPtr<CSkateObject> Plain(const CSkateObjectMgr&) {
    return CreateObject<T>();
}

template <class T>
OrmoPtr<CSkateObject> Inactive(const CSkateObjectMgr&) {
    return CreateInactive<T>();
}

/// Only the flags are set: the class's own switching would act on an object that is not bound yet.
template <class T>
OrmoPtr<CSkateObject> LikeOwner(const CSkateObjectMgr& owner) {
    const OrmoPtr<T> object = CreateObject<T>();
    // The qualified calls go past the overrides. CEmitterObject's would start or stop an emitter
    // that Init hasn't loaded yet, and CRCTile's SetActive is empty, so a tile would never take on
    // its group's state. Both flags follow the owner's active state.
    object->CSkateObject::SetActive(owner.IsActive());
    object->CSkateObject::SetShown(owner.IsActive());
    return object;
}

OrmoPtr<CSkateObject> ListeningGroup(const CSkateObjectMgr&) {
    const OrmoPtr<CSkateObjectMgr> group = CreateObject<CSkateObjectMgr>();
    group->ListenForContacts();
    return group;
}

// Indexed by LevelObjectKind. A kind without a maker holds null, which Registered turns into no
// object.
std::array<LevelObjectMaker, static_cast<size_t>(LevelObjectKind::kCount)> g_makers{};

// The kind is a template argument because a row holds a plain function pointer, which can't carry
// data. The maker is looked up at each call, so one that is registered or replaced later takes
// effect for the next object.
template <LevelObjectKind kind>
OrmoPtr<CSkateObject> Registered(const CSkateObjectMgr&) {
    const LevelObjectMaker make = g_makers[static_cast<size_t>(kind)];
    return make ? make() : nullptr;
}

/// For a character's variables, whose names would otherwise be taken for challenges.
OrmoPtr<CSkateObject> Nothing(const CSkateObjectMgr&) {
    return nullptr;
}

// The order matters: a longer prefix stands before a shorter one that it begins with. With
// "pickup_" first, "pickup_token_1" would become a pick-up instead of a token, and with
// "challenge_" first, the variable "challenge_type" would become a challenge.
constexpr FactoryRow kGroupRows[] = {
    {"boost_", Plain<CBoost>},
    {"teleport_", Plain<CTeleport>},
    {"spawn_", Plain<CSpawn>},
    {"skitch_", Plain<CSkitch>},
    {"pickup_token", Registered<LevelObjectKind::kToken>},
    {"pickup_", Registered<LevelObjectKind::kPickUp>},
    {"npc_", Registered<LevelObjectKind::kCharacter>},
    {"infospot_", Registered<LevelObjectKind::kInfoSpot>},
    {"challenge_type", Nothing},
    {"challenge_file", Nothing},
    {"challenge_", Registered<LevelObjectKind::kChallenge>},
    {"cameras", Inactive<CCameraObjectMgr>},
    {"spawns", Inactive<CSkateObjectMgr>},
    {"object_", LikeOwner<CWorldObject>},
    {"rctrack", ListeningGroup},
    {"rcout_of_bounds", ListeningGroup},
    {"rctile_", LikeOwner<CRCTile>},
    {"gap", Plain<CBonusGap>},
    {"emitter_", LikeOwner<CEmitterObject>},
    {"cut_scenes", Registered<LevelObjectKind::kCutScenes>},
};

// For the direct children of the level's root. A name such as "boost_1" makes nothing here, but
// does so inside "objects", whose group looks its children up in kGroupRows.
constexpr FactoryRow kRootRows[] = {
    {"challenge_type", Nothing},
    {"challenge_file", Nothing},
    {"challenge_", Registered<LevelObjectKind::kChallenge>},
    {"objects", ListeningGroup},
    {"level_intro", Registered<LevelObjectKind::kIntroScenes>},
    {"level_outro", Registered<LevelObjectKind::kOutroScenes>},
    {"cameras", Inactive<CCameraObjectMgr>},
};

OrmoPtr<CSkateObject> CreateByPrefix(std::span<const FactoryRow> rows, std::string_view name,
                                     const CSkateObjectMgr& owner) {
    for (const auto& [prefix, create] : rows) {
        // The first match ends the search even when its `create` gives null, so a row with Nothing
        // keeps its names from the rows after it.
        if (name.starts_with(prefix)) return create(owner);
    }
    return nullptr;
}

}  // namespace

void RegisterLevelObjectMaker(LevelObjectKind kind, LevelObjectMaker make) {
    // kCount itself is refused as well, since it would index one past the last slot.
    ORMO_CHECK_MSG(kind < LevelObjectKind::kCount, "kind %u of %u", static_cast<uint32_t>(kind),
                   static_cast<uint32_t>(LevelObjectKind::kCount));
    g_makers[static_cast<size_t>(kind)] = make;
}

OrmoPtr<CSkateObject> CSkateObjectMgr::CreateChild(std::string_view name) {
    // Power-ups are tried before the rows because their constructor needs the kind, which a row's
    // `create` doesn't receive. "rocket_01" ends here; "boost_01" has no kind by name and goes on
    // to the rows.
    if (const std::optional<PowerUpKind> kind = CPowerUp::FindKind(name)) return CreateObject<CPowerUp>(*kind);
    return CreateByPrefix(kGroupRows, name, *this);
}

OrmoPtr<CSkateObject> CCameraObjectMgr::CreateChild(std::string_view name) {
    // Takes every name that begins so, "cameras" included, which makes a single camera here and
    // not a nested group. Other names are treated as in an ordinary group.
    if (name.starts_with("camera")) return CreateObject<CCameraData>();
    return CSkateObjectMgr::CreateChild(name);
}

OrmoPtr<CSkateObject> CGameObjectMgr::CreateChild(std::string_view name) {
    // Neither power-ups nor the group rows are tried, so a name that isn't in kRootRows makes
    // nothing.
    return CreateByPrefix(kRootRows, name, *this);
}

}  // namespace zb_skateboarding
