/// What is skated on. Lengths are centimetres. A skater is 170 tall, cruises at 1000 a second and ollies 100 to 130,
/// so leave some 800 of free ground before and after each piece.
///
/// A piece with a path lies along that path, in the level's own coordinates unless it is given a place. Any other
/// stands on its origin and is ridden towards +z, with its width along x.
#pragma once

#include <functional>
#include <optional>

#include "tools/datagen/levels/kit/piece.h"

namespace datagen::levels {

/// A rectangle in x and z. Without a paint it is a hole, as for a pool.
struct Patch {
    Vec2 min;
    Vec2 max;
    std::optional<Paint> paint;
};

/// Level ground at y = 0. Later patches replace what earlier ones put there.
Piece Ground(const std::vector<Patch>& patches);

/// What lies right under a decal: a lower coat, or the ground (coat 0).
struct Beneath {
    Paint paint;
    int coat = 0;
};
/// What lies under a decal at a point in x and z; nothing where that is not known, or is a hole.
using Underlay = std::function<std::optional<Beneath>(Vec2 point)>;
/// The same everywhere, as a lower coat.
Underlay Over(const Paint& paint, int coat);
/// The ground that `Ground(patches)` makes.
Underlay Over(const std::vector<Patch>& patches);

/// Decals: paint on level ground, each coat a little above the one below, so a higher `coat` covers a lower one.
/// Given what lies right under it (`on`: the coat below, or the ground), a decal is closed down to that by a skirt
/// round its outline, painted and lit as what lies below, so that what lies wholly under the decal is left out of
/// the drawn world and a ray through the gap under its edge still meets the colour it met before. The skirt leaves a
/// gap where `on` knows nothing. `on` is asked in the decal's own coordinates. Only for opaque paints.
///
/// A band, such as a road or a line.
Piece Stripe(const Paint& paint, const Path& path, float width, int coat = 1, const Underlay& on = {});
Piece Dashes(Color color, const Path& path, float width, float dashLength, int coat = 2, const Underlay& on = {});
/// A shape in x and z.
Piece Marking(const Paint& paint, const std::vector<Vec2>& outline, int coat = 1, const Underlay& on = {});
Piece Disc(const Paint& paint, float radius, int coat = 1, const Underlay& on = {});
/// One that points towards +z.
Piece Arrow(Color color, float length, int coat = 1, const Underlay& on = {});

struct Slope {
    float width = 300;
    float length = 250;  ///< On the ground, from the origin at its foot.
    float height = 70;
    float deck = 0;  ///< Level, beyond the top.
};

Piece Bank(const Style& style, const Slope& slope);
/// Curved, to launch from.
Piece Kicker(const Style& style, const Slope& slope);
/// They collide as a bank does. There is a handrail at each x of `handrails`.
Piece Stairs(const Style& style, const Slope& slope, const std::vector<float>& handrails);
/// Centred: a level top of this size in x and z, with a bank on all four sides.
Piece Pyramid(const Style& style, Vec2 top, float height, float run);
/// A pyramid with a rail that runs up, across and down along z.
Piece FunBox(const Style& style, Vec2 top, float height, float run);
/// Centred: a block whose rim can be ground all round. Low ones are manual pads.
Piece Platform(const Style& style, const Vec3& size);

/// The curve reaches `height` less a short vertical top out from the coping. Never put a taller wall right behind it:
/// a board climbs any vertical face to its top.
struct Vert {
    float height = 240;
    float deck = 200;
    bool guardRail = true;  ///< At the back of the deck. Nobody gets over it, however high.
};

/// Any wall of transition. `coping` is drawn on the ground below the coping, with the deck on its right hand; its bends
/// must be wider than the ramp is high.
Piece Transition(const Style& style, const Path& coping, const Vert& vert = {});
/// The origin is below the middle of the coping.
Piece QuarterPipe(const Style& style, float width, const Vert& vert = {});
/// The origin is where the copings would meet; their arms run `arm` towards -x and -z.
Piece BowlCorner(const Style& style, float arm, float radius, const Vert& vert = {});
/// Two quarter pipes back to back, their copings along x a hand's breadth apart on a sliver of deck: a skater who asks
/// for it flies over from one onto the other. The origin is below the middle of the deck; the faces look to -z and +z.
Piece Spine(const Style& style, float width, float height);
/// Centred, with `flat` of the level's own ground between its two sides.
Piece HalfPipe(const Style& style, float width, float flat, const Vert& vert = {});
/// Centred and sunk: it fills a hole of `size` in the ground.
Piece Pool(const Style& style, Vec2 size, float depth, float cornerRadius);

/// `height` above the path, on posts that reach down to it. Nothing of it is solid: it stops nobody and steers nobody,
/// and only its edge is ground. A closed path makes a closed rail.
Piece Rail(Color color, const Path& path, float height = 55);
/// A smooth curve through the four or more points of the path.
Piece CurvedRail(Color color, const Path& path, float height = 55);
/// Both of its top edges can be ground.
Piece Ledge(const Style& style, const Path& path, float height = 45, float width = 70);
/// Its top can be ground.
Piece Wall(const Paint& paint, Color cap, const Path& path, float height, float thickness = 40);
/// The wall round a level of this size, just outside its barrier. It is only seen.
Piece Boundary(const Paint& paint, Color cap, Vec2 size, float height);
/// Only seen, and evenly lit: level land from the edge of a level of this size out to the horizon, `kOutskirtsReach`
/// past it.
Piece Outskirts(const Paint& paint, Vec2 size);
/// Posts and bars that stop the skater like a wall. The top bar can be ground.
Piece Fence(Color color, const Path& path, float height = 110);
/// Unseen, and too high to jump. It stops whoever comes from the path's left hand, as from inside a `Rectangle`.
Piece Barrier(const Path& path);

}  // namespace datagen::levels
