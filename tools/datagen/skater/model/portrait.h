/// Pictures of the characters, for the menus and the HUD, taken of their models.
#pragma once

#include "tools/datagen/modelling/canvas.h"

namespace datagen::skater {

/// Head and shoulders, laid over the square of the canvas whose top-left corner is given; the shoulders run into its
/// bottom edge. `character` is an index of the game's character table. Safe on any thread.
void PaintPortrait(CCanvas& canvas, int character, int left, int top, int size);

}  // namespace datagen::skater
