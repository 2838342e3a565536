/// Every move that a player has a key for, by the actions that the game binds for it: what the controls screen and
/// the tutorial must tell.
#pragma once

#include <vector>

#include "game/base/input/action_ids.h"

namespace test {

struct PlayerMove {
    const char* what;
    std::vector<zb_skateboarding::ActionId> actions;  ///< Any of them tells the move.
};

inline const std::vector<PlayerMove>& GetPlayerMoves() {
    using namespace zb_skateboarding;
    static const std::vector<PlayerMove> moves = {
        {"push", {ACTION_SKATER_STATE_FORWARD}},
        {"brake", {ACTION_SKATER_STATE_BACK}},
        {"steer left", {ACTION_SKATER_STATE_LEFT}},
        {"steer right", {ACTION_SKATER_STATE_RIGHT}},
        {"ollie", {ACTION_SKATER_STATE_CROUCH_JUMP}},
        {"flip", {ACTION_SKATER_STATE_KICK_FLIP}},
        {"grab, hang on, talk", {ACTION_SKATER_STATE_GRAB}},
        {"grind, stall", {ACTION_SKATER_STATE_GRIND}},
        {"spine transfer", {ACTION_SKATER_STATE_SPINE_TRANSFER, ACTION_SKATER_STATE_GAMEPAD_SPINE_TRANSFER}},
        {"manual", {ACTION_SKATER_STATE_MANUAL_REAR, ACTION_SKATER_STATE_MANUAL_NOSE}},
        {"spin left", {ACTION_SKATER_STATE_SPIN_LEFT_AIR}},
        {"spin right", {ACTION_SKATER_STATE_SPIN_RIGHT_AIR}},
        {"switch stance", {ACTION_SKATER_STATE_FOOT_CHANGE}},
        {"back to the start", {ACTION_SPECIAL_RESPAWN}},
    };
    return moves;
}

}  // namespace test
