/// The body below the head, as the clothes that show of it, and the board. Bare arms and shins come with the clothes
/// that leave them bare. All but the board are skinned and lie in the bind pose.
#pragma once

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/model/look.h"

namespace datagen::skater {

/// A shirt's texture has the torso above this v, and below it the sleeves' colour on the left and the trim's on the
/// right.
inline constexpr float kTorsoShare = 0.875f;
/// That of pants has the hips above this v, and a leg below it.
inline constexpr float kHipShare = 0.25f;

CMeshBuilder MakeNeckAndHands();
CMeshBuilder MakeShirt(Shirt style, Build build);
CMeshBuilder MakePants(Pants style, Build build);
/// Its texture is a side view, with the toe to the right.
CMeshBuilder MakeLeftShoe(Shoes style);
/// In the space of its bone. The deck's textures have the nose to the right.
CMeshBuilder MakeBoard();

}  // namespace datagen::skater
