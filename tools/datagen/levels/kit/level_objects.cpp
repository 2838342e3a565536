/*
 * Turns gameplay objects (collectables, spawns, teleports, boosts, gaps, vehicles, moving rails)
 * into scene objects that carry models, trigger volumes and variables. Scene objects stay in
 * memory until the level encodes its scenes, whereas the models and routes of vehicles and moving
 * rails are written at once. Add everything before CLevel::Finish, which encodes both scenes. What
 * is added between it and WriteVariant reaches only the one-player scene of the variant.
 */
#include "tools/datagen/levels/kit/level_objects.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/levels/common/object_models.h"

namespace datagen::levels {
namespace {

constexpr Game kGames[] = {Game::kOnePlayer, Game::kTwoPlayers};
constexpr int kSphereTrigger = 2;
constexpr int kBoxTrigger = 3;
constexpr int kTranslucentRenderList = 3;
constexpr float kFloatHeight = 100;  // cm
constexpr float kReach = 75;         ///< Of collectables.

std::string ToMatrixText(const Matrix& matrix) {
    std::string text;
    // Slots 0 to 3 come from matrix[0], 4 to 7 from matrix[1] and so on, so a translation, which
    // glm keeps in matrix[3], lands in m12 to m14.
    for (int slot = 0; slot < 16; ++slot) text += ormo::Format("m%d = %g;", slot, matrix[slot / 4][slot % 4]);
    return text;
}

CSceneObject& SetModel(CSceneObject& object, const std::string& fileName) {
    return object.AddComponent("graphic", {{"resourcePath", fileName}}).AddToWorld();
}

/// The game starts the animation of a level object by itself.
CSceneObject& SetRoute(CSceneObject& object, const std::string& fileName) {
    return object.AddComponent("animation", {{"numAnims", 1}, {"anim0Name", "route"}, {"anim0ResourcePath", fileName}});
}

void AddEmitterTo(CSceneObject& parent, std::string name, std::string_view effect, const Vec3& position) {
    CSceneObject& emitter = parent.AddChild(std::move(name)).At(position).Set("renderListIdx", kTranslucentRenderList);
    emitter.SetVariable("resourcePath", std::string(effect) + ".dff").SetVariable("loop", "true");
    // The position is written twice, as the object's own and as this matrix; keep the two the
    // same.
    emitter.SetVariable("trans_matrix", ToMatrixText(kit::Translation(position)));
}

// The time for the whole route follows from its length, so speed must be above zero: 6,000 cm at
// 500 cm/s takes 12 seconds.
Bytes EncodeDrive(const Path& route, float speed) {
    constexpr float kSpacing = 250;  // Even spacing makes for even speed.
    ormo::YspContents drive = ToYspContents(
        {.points = Resampled(route, kSpacing).points, .closed = true, .duration = route.GetLength() / speed});
    // Without these keys the van would keep one heading all the way round.
    for (ormo::SplinePointData& point : drive.points) point.flags |= ormo::kPointOrientationKey;
    return ormo::EncodeYsp(drive);
}

}  // namespace

CSceneObject& SetCommonModel(CSceneObject& object, std::string_view model) {
    return SetModel(object, "../common/" + std::string(model) + ".dff");
}

// The centre is not relative to the object: AddCollectable gives the same point here and as the
// object's position.
CSceneObject& SetSphereTrigger(CSceneObject& object, const Vec3& centre, float radius) {
    object.SetVariable("coll_type", kSphereTrigger).SetVariable("coll_radius", radius);
    return object.SetVariable("coll_matrix", ToMatrixText(kit::Translation(centre)));
}

// Takes the middle of the box's base, but the trigger's matrix needs the middle of the box. A box
// 120 cm high standing at y = 0 is therefore centred at y = 60. The size runs along the axes of
// the turned place: x across, y up, z deep.
CSceneObject& SetBoxTrigger(CSceneObject& object, const Place& foot, const Vec3& size) {
    const Place centre{foot.position + kUp * (size.y / 2), foot.facing};
    object.SetVariable("coll_type", kBoxTrigger).SetVariable("coll_matrix", ToMatrixText(centre.ToMatrix()));
    return object.SetVariable("coll_width", size.x)
        .SetVariable("coll_height", size.y)
        .SetVariable("coll_depth", size.z);
}

// The position is on the ground. The model floats 100 cm above it and the sphere reaches 75 cm, so
// the object is collected from 25 to 175 cm above the ground.
CSceneObject& AddCollectable(CSceneObject& parent, std::string name, std::string_view model, const Vec3& position) {
    const Vec3 centre = position + kUp * kFloatHeight;
    return SetSphereTrigger(SetCommonModel(parent.AddChild(std::move(name)).At(centre), model), centre, kReach);
}

CSceneObject& AddSpawnPoint(CSceneObject& parent, std::string name, const Place& place) {
    // The skater starts with his back to where a spawn looks.
    return parent.AddChild(std::move(name)).At(place.position).Facing(place.facing + 180);
}

// The name gets no number, so it must differ from those of the level's other spawns.
void AddSpawn(CLevel& level, std::string_view name, const Place& place) {
    for (const Game game : kGames) AddSpawnPoint(level.GetObjects(game), "spawn_" + std::string(name), place);
}

void AddPlayerSpawns(CLevel& level) {
    constexpr float kApart = 150;
    const Place& start = level.GetInfo().start;
    // The offsets pass through the start's matrix, so the two stand side by side, 300 cm apart,
    // whichever way the start faces.
    AddSpawn(level, "player1", {kit::TransformPoint({kApart, 0, 0}, start.ToMatrix()), start.facing});
    AddSpawn(level, "player2", {kit::TransformPoint({-kApart, 0, 0}, start.ToMatrix()), start.facing});
}

void AddTeleport(CLevel& level, const Place& gate, const Place& destination) {
    // The one number ties the set together: teleport_01 targets spawn_teleport_01, so the spawn's
    // name and the target must change together.
    const std::string name = level.MakeName("teleport");
    CSceneObject& objects = level.GetObjects(Game::kOnePlayer);
    AddSpawnPoint(objects, "spawn_" + name, destination);
    CSceneObject& teleport = SetCommonModel(objects.AddChild(name).SetMatrix(gate.ToMatrix()), "teleport");
    SetBoxTrigger(teleport, gate, {2 * kTeleportRadius, 2 * kTeleportRadius, 50})
        .SetVariable("target", "spawn_" + name);
    AddEmitterTo(objects, "emitter_" + name, "sparkles", gate.position);
}

void AddBoost(CLevel& level, const Place& place, float speed) {
    // Made once, before the loop, so that the pad has the same name in both scenes. Inside the
    // loop, each pad would use up two numbers.
    const std::string name = level.MakeName("boost");
    for (const Game game : kGames) {
        CSceneObject& pad =
            SetCommonModel(level.GetObjects(game).AddChild(name).SetMatrix(place.ToMatrix()), "boost_pad");
        SetBoxTrigger(pad, place, {kBoostPadSize.x, 120, kBoostPadSize.y}).SetVariable("speed", speed);
    }
}

void AddGap(CLevel& level, std::string_view title, int points, const Place& place, const Vec3& size) {
    const std::string name = level.MakeName("gap");
    for (const Game game : kGames) {
        // A gap has no model, only its trigger.
        CSceneObject& gap = level.GetObjects(game).AddChild(name).SetMatrix(place.ToMatrix());
        SetBoxTrigger(gap, place, size).SetVariable("title", title).SetVariable("points", points);
    }
}

void AddPowerUp(CLevel& level, std::string_view kind, const Vec3& position) {
    Require(std::ranges::count(kPowerUps, kind) != 0, "there is no power-up '%s'", std::string(kind).c_str());
    // The kind itself is the prefix, as in rocket_01, so CLevel::CountNames answers for a kind how
    // many there are.
    const std::string name = level.MakeName(kind);
    for (const Game game : kGames)
        AddCollectable(level.GetObjects(game), name, "powerup_" + std::string(kind), position);
}

void AddToken(CLevel& level, const Vec3& position) {
    // Tokens go into the one-player scene alone.
    AddCollectable(level.GetObjects(Game::kOnePlayer), level.MakeName("pickup_token"), "token", position);
}

void AddEmitter(CLevel& level, std::string_view effect, const Vec3& position) {
    const std::string name = level.MakeName("emitter");
    for (const Game game : kGames) AddEmitterTo(level.GetObjects(game), name, effect, position);
}

// The name goes into the file names and the object names without a number, so a second vehicle of
// the same name would overwrite the first one's model and drive. The route needs at least one
// point, where the carrier is placed.
void AddVehicle(CLevel& level, std::string_view name, Color color, const Path& route, float speed) {
    constexpr float kGrabRadius = 130;
    const std::string stem(name);
    level.Write(stem + ".dff", EncodeDff(MakeVan(color)));
    level.Write(stem + ".ysp", EncodeDrive(route, speed));

    // The van and its camera ride on a group of their own, since the game ignores the children of a skitch object.
    CSceneObject& carrier =
        SetRoute(level.GetRoot(Game::kOnePlayer).AddChild("objects_" + stem).At(route.points[0]), stem + ".ysp");
    CSceneObject& van = SetModel(carrier.AddChild("skitch_" + stem).AttachToParent(), stem + ".dff");
    // The camera is found by name, so this must match the child added below.
    van.SetVariable("geometryCollidable", "true")
        .SetVariable("camera", "camera_" + stem)
        .SetVariable("jointRadius", kGrabRadius);
    for (const int node : kVanGrips) van.SetVariable(ormo::Format("joint%d", node), node);

    CSceneObject& camera =
        carrier.AddChild("cameras_" + stem).AttachToParent().AddChild("camera_" + stem).AttachToParent();
    // Both points are relative to the van's carrier, since the camera and its group are attached
    // to their parents.
    camera.At({230, 230, -680})
        .LookingAt({0, 110, -100})
        .AddComponent("graphic", {{"resourcePath", "../common/camera.dff"}});
}

void AddMovingRail(CLevel& level, std::string_view name, Color color, float length, const Place& from, const Vec3& to,
                   float seconds) {
    const std::string stem(name);
    const Vec3 middle = (from.position + to) / 2.0f;
    level.Write(stem + ".dff", EncodeDff(MakeTrolleyRail(color, length, from.facing)));
    // The loop runs out and back through the middle, so the seconds cover the round trip: with 8,
    // the rail reaches the far end after 4.
    level.Write(stem + ".ysp",
                EncodeYsp({.points = {from.position, middle, to, middle}, .closed = true, .duration = seconds}));

    // A route without orientation keys leaves its object unturned, so the turn is part of the model and of the edge.
    const Vec3 half = kit::TransformVector({0, 0, length / 2}, from.ToMatrix());
    // The edge lies round the rail's own origin, not at its place in the level, because it travels
    // with the object. A 900 cm rail facing 90 degrees runs 450 cm to either side along x.
    // WriteEdge may number the file to keep it apart from another edge of that name, so use the
    // name it returns. Unlike CLevel::Add, it leaves the edge out of the level's list of splines;
    // MemberSpline refers to it instead.
    const std::string edge =
        level.WriteEdge({{{kUp * kTrolleyRailHeight - half, kUp * kTrolleyRailHeight + half}}}, name);
    for (const Game game : kGames) {
        CSceneObject& rail = level.GetObjects(game).AddChild("object_" + stem).At(from.position);
        SetRoute(SetModel(rail, stem + ".dff"), stem + ".ysp").SetVariable("MemberSpline", level.GetFolder() + edge);
    }
}

}  // namespace datagen::levels
