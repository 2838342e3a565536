/// The models of level objects, and those that power-ups hang on the skater.
#pragma once

#include <string_view>

#include "tools/datagen/formats/model.h"

namespace datagen::levels {

/// As the game knows them by the start of an object's name. Each has a model "powerup_<kind>".
inline constexpr std::string_view kPowerUps[] = {"superollie",   "megaollie",      "superspeed", "antigravity",
                                                 "molassestime", "balancebooster", "spincycle",  "hamsterball",
                                                 "juice",        "rocket"};

inline constexpr float kTeleportRadius = 160;   // cm
inline constexpr Vec2 kBoostPadSize{200, 320};  ///< In x and z.
inline constexpr float kTrolleyRailHeight = 60;
inline constexpr int kVanGrips[] = {1, 2};  ///< The nodes that a skater holds on to.

/// It drives towards +z.
Model MakeVan(Color color);
/// A rail on wheels along z, turned by `facing` degrees.
Model MakeTrolleyRail(Color color, float length, float facing);

/// Into "worlds/common/": the power-ups, "token", "pickup_star", "pickup_gem", "pickup_wheel", "teleport", "boost_pad"
/// and "camera". Also the default camera for talking to a character, and the effect models of "models/common/".
void WriteObjectModels(COutput& output);

}  // namespace datagen::levels
