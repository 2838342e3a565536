/*
 * Builds each challenge as a scene of its own, writes it as an ".osf" file, and puts a giver into
 * the level who names that file. AddChallenge lays out the fixed parts, and a TaskWriter, picked
 * by the type of the task, fills in the conditions through references to them. The start is added
 * after that, since a race moves it. Info spots, the intro, tokens and the two-player pickups go
 * straight into the level, without a file of their own.
 */
#include "tools/datagen/levels/kit/challenges.h"

#include <glm/glm.hpp>

#include "engine/core/io/text.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/levels/common/challenge_models.h"
#include "tools/datagen/levels/kit/level_objects.h"

namespace datagen::levels {
namespace {

constexpr int kTokensPerLevel = 150;

// Centimetres.
constexpr float kTalkReach = 230;
constexpr float kStepBack = 420;  ///< From a giver to where the skater is put down.
constexpr float kItemReach = 110;
constexpr float kChestHeight = 100;

// Cuts find this camera by its name, which AddChallenge gives it and the result scenes and the
// greeting repeat.
const std::string kGiverCamera = "camera_giver";

// Counts from 1: index 0 with "pickup_" gives "pickup_01".
std::string Numbered(const char* prefix, size_t index) {
    return ormo::Format("%s%02zu", prefix, index + 1);
}

// In degrees from the z axis towards the x axis: {0, 0, 1} gives 0 and {1, 0, 0} gives 90. Height
// plays no part.
float GetFacing(const Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Steps out along the giver's own z axis. A turn of 0 leaves the skater with his back to the
// giver, and 180 makes him face the giver. From {800, 0, -300} with a facing of 180 he lands at
// {800, 0, -720}.
Place InFrontOf(const Place& giver, float turn) {
    return {kit::TransformPoint({0, 0, kStepBack}, giver.ToMatrix()), giver.facing + turn};
}

CSceneObject& AddCamera(CSceneObject& cameras, const std::string& name, const std::string& animationFile) {
    CSceneObject& camera =
        cameras.AddChild(name).AddComponent("graphic", {{"resourcePath", "../common/camera_rig.dff"}});
    return camera.AddComponent("animation",
                               {{"numAnims", 1}, {"anim0Name", "shot"}, {"anim0ResourcePath", animationFile}});
}

// Each shot becomes an animation file, a camera that plays it and a cut that names the camera. The
// name is asked of the level rather than counted here, since the shots of all its challenges and
// of its intro share one folder.
void AddShots(CLevel& level, CSceneObject& cameras, CSceneObject& scenes, const std::vector<Shot>& shots) {
    for (const Shot& shot : shots) {
        const std::string name = level.MakeName("shot");
        const std::string file = "shots/" + name + ".anm";
        // A shot without a second view glides from the first to itself, which keeps the camera
        // still.
        const View to = shot.to.value_or(shot.from);
        level.Write(file, EncodeCameraGlide(shot.from.eye, shot.from.target, to.eye, to.target, shot.seconds));
        AddCamera(cameras, "camera_" + name, file);
        scenes.AddChild("cut_" + name).SetVariable("camera", "camera_" + name).SetVariable("talkie", shot.talkie);
    }
}

// What givers and info spots share: a model in the one-player game, and a sphere round its foot
// within which it can be talked to. The caller adds what the talk leads to.
CSceneObject& AddTalker(CLevel& level, const std::string& name, const std::string& model, const Place& place) {
    CSceneObject& talker = level.GetObjects(Game::kOnePlayer).AddChild(name).SetMatrix(place.ToMatrix());
    return SetSphereTrigger(talker, place.position, kTalkReach).SetVariable("kid_part0", model + ".dff");
}

CSceneObject& AddItem(CSceneObject& list, size_t index, std::string_view model, const Vec3& position) {
    CSceneObject& item = AddCollectable(list, Numbered("pickup_", index), model, position);
    // The position is on the ground and the sphere's middle a metre above it, so with a radius of
    // 110 it reaches from 10 below the ground to 210 above.
    return SetSphereTrigger(item, position + kUp * kChestHeight, kItemReach);
}

/// A pickup that stands on the ground and doesn't turn.
CSceneObject& AddLandmark(CSceneObject& list, size_t index, const Place& place, float reach) {
    CSceneObject& landmark = list.AddChild(Numbered("pickup_", index)).SetMatrix(place.ToMatrix());
    landmark.SetVariable("spin", "false");
    return SetSphereTrigger(landmark, place.position + kUp * kChestHeight, reach);
}

/// Fills in a challenge's conditions. A task may move its start.
struct TaskWriter {
    CLevel& level;
    const Challenge& challenge;
    const ChallengeParts& parts;
    // Refers to AddChallenge's own variable, so that even these const operators can move it. It is
    // read once the task has been visited.
    Place& start;

    void operator()(const Score& task) const {
        parts.win.SetVariable("score", task.points);
        if (task.stopOnRed) AddStreetLight();
    }

    // Makes a hidden signal for each colour and a loop of cuts that show them one at a time. The
    // fail condition then watches for movement while the red one is visible.
    void AddStreetLight() const {
        struct Phase {
            const char* color;
            float least, most;  ///< Seconds.
        };
        CSceneObject& loop = parts.root.AddChild("loop_scenes");
        // Seconds between which each cut lasts: green varies most, and yellow is fixed at 3 so
        // that the warning is the same each time.
        for (const auto& [color, least, most] : {Phase{"green", 9, 14}, {"yellow", 3, 3}, {"red", 2, 3}}) {
            const std::string signal = std::string("object_signal_") + color;
            parts.objects.AddChild(signal).SetVariable("startVisible", "false");
            CSceneObject& cut = loop.AddChild(std::string("cut_") + color).SetVariable("objectVisible", signal);
            cut.SetVariable("minTime", least).SetVariable("maxTime", most);
        }
        // Has to match the name that the loop above builds for "red".
        parts.fail.SetVariable("objectVisibleWhileMoving", "object_signal_red");
    }

    // In an ordered list, taking a wrong item is set not to fail the challenge. Without an order
    // neither variable is written.
    CSceneObject& AddPickupList(bool inOrder) const {
        CSceneObject& list = parts.win.AddChild("pickups");
        return inOrder ? list.SetVariable("order", "INORDER").SetVariable("failIfOutOfOrder", "false") : list;
    }

    void operator()(const Collect& task) const {
        CSceneObject& list = AddPickupList(task.inOrder);
        for (size_t index = 0; index < task.places.size(); ++index)
            AddItem(list, index, task.model, task.places[index]);
    }

    void operator()(const Tricks& task) const {
        // Indexed by Order, so the two must list their values alike.
        constexpr const char* kOrders[] = {"INORDER", "ANY_ORDER", "RANDOM_ORDER"};
        CSceneObject& list =
            parts.win.AddChild("tricks").SetVariable("order", kOrders[static_cast<size_t>(task.order)]);
        // A trick and its least spin belong together by number: "trick01" goes with "modifier01".
        for (size_t index = 0; index < task.tricks.size(); ++index) {
            list.SetVariable(Numbered("trick", index), task.tricks[index].name);
            list.SetVariable(Numbered("modifier", index), task.tricks[index].spin);
        }
    }

    void operator()(const Reach& task) const {
        SetCommonModel(AddLandmark(AddPickupList(false), 0, {task.goal}, kFlagReach), "goal_flag");
    }

    void operator()(const Hold& task) const {
        // What differs between the moves: the class of trick to be in at a flag, the condition
        // that notices its end, and how near to pass. The table below is indexed by Move.
        struct Rules {
            const char *trickClass, *stopCondition;
            float reach;
        };
        constexpr Rules kRules[] = {{"SKATER_ALL_GRIND", "stopGrinding", kFlagReach},
                                    {"SKATER_ALL_MANUAL", "stopManualing", kFlagReach},
                                    {"SKATER_ALL_SKITCH", "stopSkitching", 2 * kFlagReach}};
        const Rules& rules = kRules[static_cast<size_t>(task.move)];
        CSceneObject& list = AddPickupList(false);
        // Each flag carries win conditions of its own, so that reaching it counts only along with
        // the right class of trick.
        for (size_t index = 0; const Vec3& position : {task.from, task.to}) {
            CSceneObject& flag = SetCommonModel(AddLandmark(list, index++, {position}, rules.reach), "goal_flag");
            flag.AddChild("win_conditions")
                .AddChild("tricks")
                .SetVariable("trick1", rules.trickClass)
                .SetVariable("DisplayHUD", "false");
        }
        // Breaking off goes through the ordinary fail conditions; the variable on the fail result
        // is what makes it a fresh try.
        parts.fail.SetVariable(rules.stopCondition, "true");
        parts.failResult.SetVariable("respawnNoFail", "true");
    }

    void operator()(const Race& task) const {
        constexpr float kGateSpacing = 1700, kHeadStart = 900, kLaneOffset = 130, kSight = 100;
        Path route = task.route;
        // Opens a closed route by repeating its first point at the end. The lap then has a last
        // point, which AddOpponent can run on from.
        if (std::exchange(route.closed, false)) route.points.push_back(route.points.front());
        const float length = route.GetLength();
        // Faces the way of travel, judged from the point a metre back. The distance has to exceed
        // that metre, as it does from the head start on.
        const auto getPlace = [&](float distance) {
            const Vec3 position = route.GetPointAt(distance);
            return Place{position, GetFacing(position - route.GetPointAt(distance - kSight))};
        };

        CSceneObject& list = AddPickupList(true);
        // Rounded up, so that gates lie no further apart than the spacing. A route of 7000 gives
        // 6100 / 1700, so 4 gates, at about 2425, 3950, 5474 and 6999.
        const auto gates = static_cast<size_t>(std::ceil((length - kHeadStart) / kGateSpacing));
        for (size_t index = 0; index < gates; ++index) {
            const float distance =
                glm::mix(kHeadStart, length - 1, static_cast<float>(index + 1) / static_cast<float>(gates));
            SetCommonModel(AddLandmark(list, index, getPlace(distance), kGateReach),
                           index + 1 < gates ? "race_gate" : "race_finish");
        }
        // Replaces whatever start the challenge gave. The skater is set to one side, which leaves
        // the route itself to the opponent.
        start = getPlace(kHeadStart);
        start.position = kit::TransformPoint({kLaneOffset, 0, 0}, start.ToMatrix());
        AddOpponent(route, task.jumps);
    }

    // Takes the route by value, as it is lengthened here while the gates keep to the original. It
    // must be open by now and its last two points must differ, since they give the direction of
    // the extension.
    void AddOpponent(Path route, const std::vector<Vec3>& jumps) const {
        // He counts as arrived this far before his route's end, which must therefore lie beyond the finish.
        constexpr float kRunOut = 600, kSpacing = 250, kJumpReach = 150;
        const Vec3 finish = route.points.back();
        route.points.push_back(finish + glm::normalize(finish - route.points[route.points.size() - 2]) * kRunOut);
        level.Write(challenge.id + ".spl", EncodeSpl({Resampled(route, kSpacing).points}));

        CSceneObject& race = parts.fail.AddChild("race_opponent");
        // The giver himself is the opponent, which is why a racer's model must be a skater.
        race.SetVariable("spline", challenge.id + ".spl").SetVariable("skater", challenge.giver);
        for (size_t index = 0; index < jumps.size(); ++index)
            SetSphereTrigger(race.AddChild(Numbered("npcjump_", index)), jumps[index], kJumpReach);
    }

    void operator()(const Joust& task) const {
        CSceneObject& list = parts.win.AddChild("lancesaurus");
        for (size_t index = 0; index < task.gates.size(); ++index) {
            // The trigger is on the pickup, but the gate's model is on a child of it.
            SetCommonModel(AddLandmark(list, index, task.gates[index], kGateReach).AddChild("object_joustandgate"),
                           "race_gate");
        }
    }

    // Passes on the parts alone, so a custom task cannot move the start.
    void operator()(const CustomTask& task) const { task(parts); }
};

// An id with neither marker counts as a rookie challenge; "_R_" itself is not looked for.
// "NEI_P_2" gives the pro type.
const char* GetChallengeType(std::string_view id) {
    if (id.find("_P_") != std::string_view::npos) return "CHALLENGE_TYPE_PRO";
    return id.find("_B_") != std::string_view::npos ? "CHALLENGE_TYPE_BOSS" : "CHALLENGE_TYPE_ROOKIE";
}

// Both endings use the giver's camera. Only the loss has a spawn point, which brings the skater
// back in front of the giver, facing him.
void AddResultScenes(const ChallengeParts& parts, const Place& giver) {
    parts.winResult.AddChild("cut_scenes")
        .AddChild("cut_cutback_win")
        .SetVariable("camera", kGiverCamera)
        .SetVariable("talkie", "Win");
    CSceneObject& loss = parts.failResult.AddChild("cut_scenes").AddChild("cut_lose");
    loss.SetVariable("camera", kGiverCamera).SetVariable("talkie", "Lose").SetVariable("anim", "shake_head.anm");
    AddSpawnPoint(loss, "spawn_return", InFrontOf(giver, 180));
}

}  // namespace

// The order matters: the parts exist before the task fills them, the start is added after the
// task, and the scene is turned into text last, since what is added later would not be in the
// file.
void AddChallenge(CLevel& level, const Challenge& challenge) {
    CScene scene;
    CSceneObject& root = scene.Add("challenge_" + challenge.id);
    root.SetVariable("name", challenge.id).SetVariable("challengeType", GetChallengeType(challenge.id));
    for (size_t index = 0; index < challenge.hints.size(); ++index)
        root.SetVariable(Numbered("action", index), challenge.hints[index]);
    // The cameras come first, since cuts look for theirs as they are loaded.
    const ChallengeParts parts{root,
                               root.AddChild("cameras"),
                               root.AddChild("objects"),
                               root.AddChild("win_conditions"),
                               root.AddChild("fail_conditions"),
                               root.AddChild("win_result"),
                               root.AddChild("fail_result")};
    AddCamera(parts.cameras, kGiverCamera, "../common/giver_shot.anm").SetVariable("localNPC", "true");
    AddResultScenes(parts, challenge.place);
    if (!challenge.preview.empty()) {
        CSceneObject& scenes = root.AddChild("cut_scenes");
        // Comes before the shots, so that the scene opens on the giver.
        scenes.AddChild("cut_greeting").SetVariable("camera", kGiverCamera);
        AddShots(level, parts.cameras, scenes, challenge.preview);
    }

    Place start = challenge.start.value_or(InFrontOf(challenge.place, 0));
    // Picks the operator for the type that the task holds. A new kind of task needs one here, or
    // this does not compile.
    std::visit(TaskWriter{level, challenge, parts, start}, challenge.task);
    AddSpawnPoint(root, "spawn_start", start);
    // With 0 the variable is left out altogether, which means no limit.
    if (challenge.seconds > 0) parts.fail.SetVariable("time", challenge.seconds, "seconds");
    if (challenge.area) SetBoxTrigger(parts.fail.AddChild("leave_area"), challenge.area->foot, challenge.area->size);
    if (const auto& keepOff = challenge.keepOff)
        SetBoxTrigger(parts.fail.AddChild("touch_keep_off"), keepOff->foot, keepOff->size);

    const std::string file = challenge.id + ".osf";
    const std::string text = scene.ToOsf();
    level.Write(file, Bytes(text.begin(), text.end()));
    // The giver belongs to the level and not to the challenge's scene. He points to the file by
    // its full path, whereas the write above takes the bare name.
    CSceneObject& giver = AddTalker(level, "npc_" + challenge.id, challenge.giver, challenge.place);
    // He is as solid as the skater: one who rides into him stops there.
    giver.SetVariable("idle_anim", "wave.anm")
        .SetVariable("geometryCollidable", "true")
        .SetVariable("challenge_type", challenge.id)
        .SetVariable("challenge_file", level.GetFolder() + file);
}

// Both variables hold the bare id, since an info spot has no ".osf" file to point to.
void AddInfoSpot(CLevel& level, const std::string& id, const Place& place) {
    AddTalker(level, "infospot_" + id, "infospot", place)
        .SetVariable("challenge_file", id)
        .SetVariable("challenge_type", id);
}

void AddIntro(CLevel& level, const std::vector<Shot>& shots) {
    CSceneObject& cameras = level.GetObjects(Game::kOnePlayer).AddChild("cameras_intro");
    AddShots(level, cameras, level.GetRoot(Game::kOnePlayer).AddChild("level_intro"), shots);
}

// The pickups are the same as in a collecting task, but they hang in a challenge that is part of
// the two-player level itself.
void AddTwoPlayerPickups(CLevel& level, const std::vector<Vec3>& places) {
    CSceneObject& challenge = level.GetRoot(Game::kTwoPlayers).AddChild("challenge_two_players");
    challenge.SetVariable("name", "H2H").SetVariable("challengeType", "CHALLENGE_TYPE_NONE");
    CSceneObject& list = challenge.AddChild("win_conditions").AddChild("multi_pickups").SetVariable("display", "false");
    for (size_t index = 0; index < places.size(); ++index) AddItem(list, index, "pickup_star", places[index]);
}

std::vector<Vec3> Along(const Path& path, int count) {
    // An open path has one step fewer than places, so that both ends get one; a closed path has as
    // many, or the last place would fall on the first. For 5 places on 1000 the steps are 250 and
    // 200. The lower bound of 1 avoids dividing by zero for a single place.
    const float step = path.GetLength() / static_cast<float>(std::max(path.closed ? count : count - 1, 1));
    std::vector<Vec3> places;
    for (int index = 0; index < count; ++index) places.push_back(path.GetPointAt(step * static_cast<float>(index)));
    return places;
}

Path Leap(const Vec3& from, const Vec3& to, float height) {
    constexpr int kSpans = 12;
    Path leap;
    for (int index = 0; index <= kSpans; ++index) {
        const float share = static_cast<float>(index) / kSpans;
        // The added term is a parabola, 0 at both ends and the full height in the middle. With a
        // height of 200 it is 150 a quarter of the way along.
        leap.points.push_back(glm::mix(from, to, share) + kUp * (4 * height * share * (1 - share)));
    }
    return leap;
}

void AddTokenTrail(CLevel& level, const Path& path, int count) {
    for (const Vec3& place : Along(path, count)) AddToken(level, place);
}

void AddTokenRing(CLevel& level, const Vec3& centre, float radius, int count) {
    // The circle lies round the origin, so each place is moved by the centre.
    for (const Vec3& place : Along(Circle(radius), count)) AddToken(level, centre + place);
}

void RequireAllTokens(const CLevel& level) {
    const int count = level.CountNames("pickup_token");
    // Too many tokens fail just as too few do.
    Require(count == kTokensPerLevel, "%s has %d tokens in place of %d", level.GetInfo().name.c_str(), count,
            kTokensPerLevel);
}

}  // namespace datagen::levels
