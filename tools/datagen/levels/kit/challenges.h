/// What there is to do in a level: challenges, info spots, the intro, tokens and the two-player game.
///
///     AddChallenge(level, {.id = "NEI_R_1", .giver = "lusa", .place = {{800, 0, -300}, 180},
///                          .task = Score{1000}, .seconds = 60});
///     AddChallenge(level, {.id = "NEI_P_2", .giver = "odrie", .place = {{-900, 0, 200}, 90},
///                          .task = Hold{Move::kGrind, {-2000, 60, -500}, {-2000, 60, 600}},
///                          .start = Place{{-2000, 0, -1900}}});
///
/// The words are in the data folder: each challenge and info spot needs its line in "challenges.xml", and a challenge
/// is opened by "tour.dat" and "variables.xml". Positions are on the ground, or on the rail, below the thing.
#pragma once

#include <functional>
#include <optional>
#include <variant>

#include "tools/datagen/levels/kit/level.h"

namespace datagen::levels {

struct View {
    Vec3 eye;
    Vec3 target;
};

/// One cut of a scene: the camera glides from one view to another.
struct Shot {
    View from;
    std::optional<View> to;  ///< Without one it stands still.
    float seconds = 3;
    std::string talkie;  ///< The key of a line of "challenge_dialog.xml", said as the shot begins.
};

// The tasks.

struct Score {
    int points;
    bool stopOnRed = false;  ///< A street light goes round, and rolling on red loses. A power slide stops in time.
};

/// The HUD counts the items and points to the next.
struct Collect {
    /// "pickup_" and one of star, gem, wheel, newspaper, beach_ball, spanner, goblet and trophy.
    std::string model;
    std::vector<Vec3> places;
    bool inOrder = false;
};

enum class Order { kListed, kAny, kRandom };

struct Trick {
    std::string name;  ///< As in game/base/data/trick_ids.h: "SKATER_KICK_FLIP", or a class: "SKATER_ALL_GRIND".
    int spin = 0;      ///< The least, in degrees.
};

/// Each counts once its combo is landed.
struct Tricks {
    std::vector<Trick> tricks;
    Order order = Order::kAny;
};

/// Get to a flag, which the HUD points to.
struct Reach {
    Vec3 goal;
};

enum class Move { kGrind, kManual, kSkitch };

/// Pass two flags in one unbroken move. Breaking it off puts the skater back at the start, with a fresh clock.
/// Leave a rail's first and last two metres outside the flags. For a skitch, put both on the vehicle's route.
struct Hold {
    Move move;
    Vec3 from;
    Vec3 to;
};

/// Pass the gates along a route before the giver has ridden it. A closed route is one lap. It needs wide bends and a
/// clear width of some six metres; its first ten metres are straight, and are where both start.
struct Race {
    Path route;
    std::vector<Vec3> jumps;  ///< Where the opponent ollies.
};

/// Gates that open one at a time, in random order.
struct Joust {
    std::vector<Place> gates;
};

/// The parts of a challenge's file, for a task that none of the above describes. game/challenge says what they take.
struct ChallengeParts {
    CSceneObject& root;
    CSceneObject& cameras;
    CSceneObject& objects;
    CSceneObject& win;
    CSceneObject& fail;
    CSceneObject& winResult;
    CSceneObject& failResult;
};
using CustomTask = std::function<void(const ChallengeParts&)>;

struct Area {
    Place foot;
    Vec3 size;
};

struct Challenge {
    std::string id;  ///< Its "_R_", "_P_" or "_B_" makes it a rookie, pro or boss challenge.
    std::string
        giver;  ///< A model of "models/NPC/", in lower case: "lusa", "coach", "knight". A racer must be a skater.
    /// Leave five metres of level ground in front of him: the camera stands there, and a loser is brought back there.
    Place place;
    std::variant<Score, Collect, Tricks, Reach, Hold, Race, Joust, CustomTask> task;
    float seconds = 0;  ///< The time limit; 0 for none.
    /// Without one the skater starts in front of the giver, with his back to him. A race has its own.
    std::optional<Place> start;
    std::optional<Area> area;     ///< Leaving it loses.
    std::optional<Area> keepOff;  ///< Touching it loses.
    std::vector<Shot> preview;    ///< Shown while the giver talks.
    /// Actions, whose keys the HUD lists: "ACTION_SKATER_STATE_GRIND".
    std::vector<std::string> hints;
};

/// The giver with his halo, and the challenge's file. He celebrates a first win, and shakes his head at a loss.
void AddChallenge(CLevel& level, const Challenge& challenge);
/// A signpost that shows the text of `id` in "challenges.xml".
void AddInfoSpot(CLevel& level, const std::string& id, const Place& place);
/// Plays when one player enters the level.
void AddIntro(CLevel& level, const std::vector<Shot>& shots);
/// The two-player game: whoever collects more wins, so give an odd number.
void AddTwoPlayerPickups(CLevel& level, const std::vector<Vec3>& places);

/// `count` places at even distances, from end to end.
std::vector<Vec3> Along(const Path& path, int count);
/// The line of a jump, which rises `height` above the straight way.
Path Leap(const Vec3& from, const Vec3& to, float height);
void AddTokenTrail(CLevel& level, const Path& path, int count);
void AddTokenRing(CLevel& level, const Vec3& centre, float radius, int count);
/// For a level of the tour, after its last token: fails, saying how many there are, unless there are 150.
void RequireAllTokens(const CLevel& level);

}  // namespace datagen::levels
