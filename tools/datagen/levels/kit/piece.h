/// A piece of a level: what is seen of it, what the skater collides with, and the edges that can be ridden.
/// pieces.h and props.h have the ready-made ones.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "tools/datagen/levels/kit/paint.h"
#include "tools/datagen/levels/kit/path.h"

namespace datagen::levels {

/// Where something stands. Turned by 0 degrees it faces +z, and by 90 degrees +x.
struct Place {
    Vec3 position{0.0f};
    float facing = 0;

    Matrix ToMatrix() const;
};

/// How a mesh takes part in the baked light.
enum class Layer {
    kSolid,   ///< Casts shadows, and is cut finer where shadows fall on it. Closed but for its underside.
    kDecal,   ///< Lies just above something solid. It is cut finer too, but casts nothing.
    kCoarse,  ///< Casts shadows, and is lit only at its corners: foliage and far scenery.
    kDetail,  ///< Too small to cast anything, and lit only at its corners.
};
inline constexpr size_t kLayerCount = 4;

/// How far the land of `Outskirts` reaches past the edge it lies round.
inline constexpr float kOutskirtsReach = 14000;

enum class EdgeKind {
    kGrind,
    kCoping,  ///< The top of a vertical face: for airs, lip tricks and grinds.
};

struct Edge {
    Path path;
    EdgeKind kind = EdgeKind::kGrind;
    bool smooth = false;  ///< A curve through the points, rather than straight pieces.
};

/// Something thin whose shadow is drawn as a stripe, since the baked light is too coarse for it.
struct Stick {
    Vec3 from;
    Vec3 to;
    float width;
};

/// A ball of leaves that is only seen: the skater rides through it, and the game's camera keeps out of it.
struct Crown {
    Vec3 centre;
    float radius;
};

struct Piece {
    std::array<CMeshBuilder, kLayerCount> layers;
    CMeshBuilder collision;  ///< Its texture names are surface names.
    std::vector<Edge> edges;
    std::vector<Stick> sticks;
    std::vector<Crown> crowns;
    std::map<std::string, CCanvas> pictures;  ///< Textures other than the patterns, by name.
    /// Unseen: opaque decals with the skirts that close their outlines down to what they lie on. What lies inside such
    /// a slab is left out of the drawn world. The skirts are shown in `Layer::kDetail` too.
    CMeshBuilder slabs;
    size_t skirtFaces = 0;  ///< Of the detail layer, which the light leaves out of its budget.

    /// Seen only. The mesh is painted already.
    Piece& Show(const Mesh& mesh, Layer layer);
    /// Seen only, in one plain colour.
    Piece& Show(CMeshBuilder mesh, Color color, Layer layer);
    /// Collided with only. Triangles stop the skater from their front alone.
    Piece& Block(CMeshBuilder mesh, std::string_view surface);
    /// Seen and collided with. The texture coordinates are in centimetres, as `Sweep` makes them.
    Piece& AddSolid(const CMeshBuilder& mesh, const Paint& paint);
    /// Seen and collided with. It has no underside.
    Piece& AddBox(const Vec3& min, const Vec3& max, const Paint& top, const Paint& side);
    /// Thin, seen and collided with, and with a shadow.
    Piece& AddPole(const Vec3& from, const Vec3& to, float radius, Color color);
    /// The same, but only seen.
    Piece& ShowPole(const Vec3& from, const Vec3& to, float radius, Color color);
    Piece& AddPipe(const Path& path, float radius, Color color);
    /// Seen only, and kept clear by the camera: a crown of leaves.
    Piece& ShowCrown(const CMeshBuilder& mesh, Color color);
    Piece& Add(const Piece& other, const Place& place = {});
};

}  // namespace datagen::levels
