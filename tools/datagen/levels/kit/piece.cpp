/*
 * Puts pieces together by appending. The building methods add to the drawn layers, the collision
 * mesh and the side lists, then return the same piece, so that calls chain. `AddSolid` feeds one
 * mesh to both `Show` and `Block`. A piece is built round its own origin, and `Add` then copies it
 * into another, moved by its `Place`.
 */
#include "tools/datagen/levels/kit/piece.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace datagen::levels {
namespace {

constexpr int kPipeSides = 6;

}  // namespace

Matrix Place::ToMatrix() const {
    // Turned first, about the piece's own origin, and then moved; the other way round, the turn
    // would swing the position too.
    return kit::Concat(kit::Rotation(kUp, facing), kit::Translation(position));
}

Piece& Piece::Show(const Mesh& mesh, Layer layer) {
    layers[static_cast<size_t>(layer)].Append(mesh);
    return *this;
}

Piece& Piece::Show(CMeshBuilder mesh, Color color, Layer layer) {
    return Show(Painted(std::move(mesh), {.color = color}), layer);
}

Piece& Piece::Block(CMeshBuilder mesh, std::string_view surface) {
    collision.Append(mesh.SetMaterial({.texture = std::string(surface)}));
    return *this;
}

Piece& Piece::AddSolid(const CMeshBuilder& mesh, const Paint& paint) {
    return Show(Painted(mesh, paint), Layer::kSolid).Block(mesh, paint.GetSurface());
}

Piece& Piece::AddBox(const Vec3& min, const Vec3& max, const Paint& top, const Paint& side) {
    const Path outline{{{min.x, 0, max.z}, {max.x, 0, max.z}, {max.x, 0, min.z}, {min.x, 0, min.z}}, true};
    AddSolid(Sweep({{0, max.y}, {0, min.y}}, outline), side);
    // The same outline raised to `max.y`, so the lid's corners meet the tops of the walls.
    const std::vector<Vec3> lid = Shifted(outline, {0, max.y}).points;
    return AddSolid(MakeQuad(lid[0], lid[1], lid[2], lid[3]).MapBox(1), top);
}

Piece& Piece::AddPole(const Vec3& from, const Vec3& to, float radius, Color color) {
    return ShowPole(from, to, radius, color).Block(MakeTube(from, to, radius, kPipeSides), "metalPipe");
}

Piece& Piece::ShowPole(const Vec3& from, const Vec3& to, float radius, Color color) {
    // `kDetail` casts nothing, so the stick brings the shadow. Its width is the diameter: 12 for a
    // radius of 6.
    sticks.push_back({from, to, 2 * radius});
    return Show(MakeTube(from, to, radius, kPipeSides), color, Layer::kDetail);
}

Piece& Piece::AddPipe(const Path& path, float radius, Color color) {
    for (size_t span = 0; span < path.CountSpans(); ++span) {
        sticks.push_back({path.GetPoint(span), path.GetPoint(span + 1), 2 * radius});
    }
    const Profile ring = MakeArc({0, 0}, radius, 360, 0, kPipeSides);
    // The ends are appended after the smoothing, which so leaves their normals alone.
    return Show(Sweep(ring, path).SmoothNormals(70).Append(SweepEnds(ring, path)), color, Layer::kDetail);
}

Piece& Piece::ShowCrown(const CMeshBuilder& mesh, Color color) {
    const kit::Box bounds = mesh.GetBounds();
    Crown crown{.centre = (bounds.min + bounds.max) / 2.0f, .radius = 0};
    // The farthest corner sets the radius, so the ball holds the whole mesh.
    for (const Face& face : mesh.faces) {
        for (const Vertex& corner : face.corners) {
            crown.radius = std::max(crown.radius, glm::distance(corner.position, crown.centre));
        }
    }
    crowns.push_back(crown);
    return Show(mesh, color, Layer::kCoarse);
}

Piece& Piece::Add(const Piece& other, const Place& place) {
    const Matrix matrix = place.ToMatrix();
    for (size_t layer = 0; layer < kLayerCount; ++layer) layers[layer].Append(other.layers[layer], matrix);
    collision.Append(other.collision, matrix);
    for (Edge edge : other.edges) {
        for (Vec3& point : edge.path.points) point = kit::TransformPoint(point, matrix);
        edges.push_back(std::move(edge));
    }
    for (const auto& [from, to, width] : other.sticks) {
        // A place turns and moves but never scales, so widths, and the radii below, stay as they
        // are.
        sticks.push_back({kit::TransformPoint(from, matrix), kit::TransformPoint(to, matrix), width});
    }
    for (const auto& [centre, radius] : other.crowns) crowns.push_back({kit::TransformPoint(centre, matrix), radius});
    // A name that is already here keeps its picture.
    pictures.insert(other.pictures.begin(), other.pictures.end());
    slabs.Append(other.slabs, matrix);
    skirtFaces += other.skirtFaces;
    return *this;
}

}  // namespace datagen::levels
