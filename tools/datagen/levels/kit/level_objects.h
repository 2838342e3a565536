/// The things in a level that move or react. Positions are on the ground below them, unless said otherwise.
#pragma once

#include "tools/datagen/levels/kit/level.h"

namespace datagen::levels {

/// "spawn_<name>", in both games.
void AddSpawn(CLevel& level, std::string_view name, const Place& place);
/// "spawn_player1" and "spawn_player2", on either side of the level's start.
void AddPlayerSpawns(CLevel& level);
/// A gate that sends the skater to a spawn of its own at `destination`. One player only.
void AddTeleport(CLevel& level, const Place& gate, const Place& destination);
/// A pad whose arrows point the way it faces. The skater gains about half of what he lacks of `speed`, in cm/s.
void AddBoost(CLevel& level, const Place& place, float speed = 3000);
/// A box of air of `size`, standing on `place`, that scores when it is flown or ground through.
void AddGap(CLevel& level, std::string_view title, int points, const Place& place, const Vec3& size);
/// `kind` is one of `kPowerUps` (common/object_models.h).
void AddPowerUp(CLevel& level, std::string_view kind, const Vec3& position);
/// One player only.
void AddToken(CLevel& level, const Vec3& position);
/// `effect` is a file of "worlds/common/" without its extension: "fountain", "sparkles", "steam" or "flame".
void AddEmitter(CLevel& level, std::string_view effect, const Vec3& position);
/// "skitch_<name>": a van that drives round a closed, level route for ever, with "camera_<name>" to watch from while
/// the skater holds on. One player only.
void AddVehicle(CLevel& level, std::string_view name, Color color, const Path& route, float speed = 750);
/// "grind_<name>": a rail along `from`'s z that glides to `to` and back in `seconds`.
void AddMovingRail(CLevel& level, std::string_view name, Color color, float length, const Place& from, const Vec3& to,
                   float seconds);

// For objects of other kinds, such as those of challenges.

/// Shows a model of "worlds/common/", named without its extension.
CSceneObject& SetCommonModel(CSceneObject& object, std::string_view model);
/// Triggers lie in the level's own space and stay where they are.
CSceneObject& SetSphereTrigger(CSceneObject& object, const Vec3& centre, float radius);
CSceneObject& SetBoxTrigger(CSceneObject& object, const Place& foot, const Vec3& size);
/// A model that floats at the skater's chest above `position`, and its trigger.
CSceneObject& AddCollectable(CSceneObject& parent, std::string name, std::string_view model, const Vec3& position);
/// The skater is put down facing the way that `place` does.
CSceneObject& AddSpawnPoint(CSceneObject& parent, std::string name, const Place& place);

}  // namespace datagen::levels
