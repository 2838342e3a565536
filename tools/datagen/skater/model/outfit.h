/// Puts meshes and textures together into models. A model carries its textures itself, so that recolouring one
/// character never shows on another.
#pragma once

#include "tools/datagen/formats/model.h"
#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/skater/model/cast.h"

namespace datagen::skater {

inline constexpr uint32_t kDefaultTapeColor = 0x34343C;
inline constexpr uint32_t kDefaultWheelColor = 0xF6F0DC;

/// A part hangs on a bone near it, whose place decides whether it is in view.
Part OnBody(const CMeshBuilder& mesh);
/// For what is modelled around the head's centre.
Part OnHead(CMeshBuilder mesh);
Part MakeBoardPart();
std::vector<Part> MakeShoeParts(Shoes style);

/// On the skeleton, with those of the character's textures that the parts use.
Model MakeModel(std::vector<Part> parts, const Character& character);
/// Dressed from head to foot.
Model MakeWholeModel(const Character& character, bool withBoard);

}  // namespace datagen::skater
