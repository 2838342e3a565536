/// The textures of clothes, hair and the board.
#pragma once

#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

CCanvas PaintShirt(const Design& design);
CCanvas PaintHelmet(const Design& design);
CCanvas PaintShoe(const Design& design);
CCanvas PaintDeck(const Design& design);

/// These are light and shade on nothing, to be laid over any colour, here or by the game.
CCanvas PaintSkinDetail();
CCanvas PaintHairDetail();
CCanvas PaintPantsDetail();
CCanvas PaintTapeDetail();
CCanvas PaintWheelDetail();

CCanvas OverColor(uint32_t rgb, const CCanvas& detail);

/// On a dark outline, so that it shows on any ground.
void PaintEmblem(CCanvas& canvas, Emblem emblem, Vec2 centre, float radius, Color color);

}  // namespace datagen::skater
