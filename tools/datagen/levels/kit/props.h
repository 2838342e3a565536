/// Scenery. Each piece stands on its origin and shows its front towards -z, to a skater who rides towards +z.
#pragma once

#include "tools/datagen/levels/kit/piece.h"

namespace datagen::levels {

/// Each `seed` gives another shape. Trunks and bushes stop the skater; leaves overhead don't.
Piece Tree(Color leaves, float height = 650, int seed = 0);
Piece Pine(Color needles, float height = 800);
Piece Palm(Color leaves, float height = 700);
Piece Bush(Color leaves, float radius = 70, int seed = 0);

/// Its arm reaches towards -z.
Piece Lamp(Color color, float height = 520);
/// Its seat can be ground.
Piece Bench(Color color, float length = 220);
Piece Bin(Color color);
Piece Cone();
/// A round bed with a rim that can be ground, filled with `filling`.
Piece Planter(const Style& style, const Paint& filling, float radius, float height = 45);
/// A string of pennants in turning colours, which sags between two points.
Piece Bunting(const Vec3& from, const Vec3& to, const std::vector<Color>& colors);
/// A flat board with a line of text, to hang on a wall. The origin is the middle of its lower edge.
Piece Sign(std::string_view text, Vec2 size, Color background, Color letters);
/// Bands of colour that roll along a wall like hills, the highest first. The origin is the middle of its foot.
Piece Mural(Vec2 size, const std::vector<Color>& colors, int seed = 0);
/// Striped cloth that slopes out from a wall. `size` is in x and z; the origin is the middle of its upper edge.
Piece Awning(Vec2 size, Color stripes, Color between);
/// A sign on two posts, `lift` above the ground.
Piece Billboard(std::string_view text, Vec2 size, float lift, Color background, Color letters);

struct House {
    Vec3 size{900, 600, 900};  ///< Whole storeys in each direction keep the windows whole.
    Color walls;
    Color roof;
    float gable = 250;  ///< The height of the roof's ridge, which runs along x; 0 for a flat roof that can be ridden.
};

/// Centred.
Piece Building(const House& house);

}  // namespace datagen::levels
