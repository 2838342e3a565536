/// Everything under "models/" but the animations:
///
///     body_*/     for each build: shirts and pants, and the faces of those who have it
///     customize/  the parts that all builds share, and the prints
///     skateboard/ the board, and the layer sets of whatever is recoloured
///     customKid/  the layer sets of the custom skater's faces
///     NPC/        whole characters for the levels, and their faces
#pragma once

namespace datagen {

class COutput;

void GenerateSkaterModels(COutput& output);

}  // namespace datagen
