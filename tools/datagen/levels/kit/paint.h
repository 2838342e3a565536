/// What surfaces look like and sound like. Patterns are pale and take their colour from the vertices, so a level has
/// one material for each pattern that it uses, however many colours it has.
#pragma once

#include <string_view>

#include "tools/datagen/modelling/canvas.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace datagen::levels {

enum class Pattern {
    kPlain,  ///< Without a texture, and so the cheapest to draw.
    kSlabs,
    kConcrete,
    kAsphalt,
    kPlywood,
    kPlanks,
    kBricks,
    kStones,
    kShingles,
    kSheetMetal,
    kGrass,
    kSand,
    kWater,
    kWindows,  ///< One window in each `kStorey` by `kStorey`.
};

inline constexpr float kStorey = 300;  // cm

struct Paint {
    Pattern pattern = Pattern::kPlain;
    Color color = kit::kWhite;
    std::string_view surface = {};  ///< What the board sounds like on it, if not like the pattern: "metalRail".

    std::string_view GetSurface() const;
};

/// The paints of one skate piece.
struct Style {
    Paint top;   ///< What is ridden.
    Paint side;  ///< What holds it up.
    Color trim;  ///< Copings, rails and edges.
};

/// Paints a mesh whose texture coordinates are in centimetres.
CMeshBuilder Painted(CMeshBuilder mesh, const Paint& paint);
/// Paints any mesh, with the pattern upright on its walls.
CMeshBuilder PaintedAllRound(CMeshBuilder mesh, const Paint& paint);

/// The picture of the pattern with this texture name; nothing for any other name.
std::optional<CCanvas> DrawPattern(std::string_view textureName);

}  // namespace datagen::levels
