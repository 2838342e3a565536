/// Pictures of the five control sets, for the loading screen and the choice of controls.
///
/// The keys come from the hand-written controls files, so a picture shows what the game binds. A set prefers its own
/// kind of input: the game pad's buttons for the pad layout, where the keyboard stands in for what a pad steers
/// with; the keyboard for every other.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/datagen/menus/toolkit.h"

namespace datagen::menu {

inline constexpr Vec2 kControlPictureSize{540, 240};

/// One line of a picture: what its keys do, the actions whose keys it shows and the captions of those keys.
struct ControlRow {
    std::string_view label;
    std::vector<std::string> actions;  ///< By their names in the controls files.
    std::vector<std::string> keys;     ///< "UP", "DOWN", "LEFT" and "RIGHT" are the arrow keys, drawn as arrows.
};

/// The first row is the steering: forward, left, back and right. `set` is a ControlSet; the bindings are those of
/// "c<set>.xml" and "controls.xml" in `output`. Throws when a row's actions have no key there.
std::vector<ControlRow> ReadControlRows(const COutput& output, int set);
/// The same rows for the second player of the two-player game, whose keys are those of "c_player2.xml".
std::vector<ControlRow> ReadSecondPlayerRows(const COutput& output);
/// The caption of the key with which `player` pauses.
std::string GetPauseCaption(uint32_t player);

/// Fills a picture of kControlPictureSize, and wants a dark ground.
void PaintControlSet(CArt& art, std::span<const ControlRow> rows, std::string_view pauseKey);
/// Both players of the two-player game on a picture of kControlPictureSize, each under his name: the moves down the
/// middle, the first player's keys to their left and the second's to their right.
void PaintTwoPlayerSets(CArt& art, std::span<const ControlRow> first, std::span<const ControlRow> second);

}  // namespace datagen::menu
