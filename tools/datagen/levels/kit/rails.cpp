#include <algorithm>

#include "tools/datagen/levels/kit/pieces.h"

namespace datagen::levels {
namespace {

constexpr float kRailRadius = 4.5f;  // cm
constexpr float kPostRadius = 3;
constexpr float kPostSpacing = 260;
constexpr float kEdgeIron = 7;  ///< The width of the metal on a ledge's edge.
constexpr float kBarrierHeight = 4000;
constexpr float kProud = 0.6f;  ///< Of trim, over what it lies on.

/// Up the left side, over the top and down the right.
Profile GetBlockProfile(float width, float bottom, float top) {
    return {{-width / 2, bottom}, {-width / 2, top}, {width / 2, top}, {width / 2, bottom}};
}

CMeshBuilder SweepClosed(const Profile& profile, const Path& path) {
    return Sweep(profile, path).Append(SweepEnds(profile, path).MapBox(1));
}

void AddPosts(Piece& piece, Color color, const Path& path, float height) {
    for (const Vec3& foot : Resampled(path, kPostSpacing).points)
        piece.AddPole(foot, foot + kUp * height, kPostRadius, color);
}

/// The same, but only seen: a rail's posts stop nobody.
void ShowPosts(Piece& piece, Color color, const Path& path, float height) {
    for (const Vec3& foot : Resampled(path, kPostSpacing).points)
        piece.ShowPole(foot, foot + kUp * height, kPostRadius, color);
}

/// Angle iron and a grind edge on a rim that has the drop on its right hand.
void AddRim(Piece& piece, Color color, const Path& rim) {
    piece.Show(Sweep({{-kEdgeIron, kProud}, {kProud, kProud}, {kProud, -kEdgeIron}}, rim), color, Layer::kDecal);
    piece.edges.push_back({rim});
}

}  // namespace

Piece Rail(Color color, const Path& path, float height) {
    Piece piece;
    // Nothing of it is solid: without the grind button a skater rides past a rail, as under it, rather than being
    // turned along it by its bar or stopped dead by a post. Its edge is what he grinds.
    piece.AddPipe(Shifted(path, {0, height - kRailRadius}), kRailRadius, color);
    ShowPosts(piece, Shade(color, 0.7f), path, height - kRailRadius);
    piece.edges.push_back({Shifted(path, {0, height})});
    return piece;
}

Piece CurvedRail(Color color, const Path& path, float height) {
    Piece piece = Rail(color, Smoothed(path), height);
    piece.edges = {{.path = Shifted(path, {0, height}), .smooth = true}};
    return piece;
}

Piece Ledge(const Style& style, const Path& path, float height, float width) {
    const Profile block = GetBlockProfile(width, 0, height);
    Piece piece;
    piece.AddSolid(Sweep({block[1], block[2]}, path), style.top).AddSolid(SweepEnds(block, path).MapBox(1), style.side);
    piece.AddSolid(Sweep({block[0], block[1]}, path).Append(Sweep({block[2], block[3]}, path)), style.side);

    Path left = Shifted(path, block[1]);
    std::ranges::reverse(left.points);
    AddRim(piece, style.trim, left);
    AddRim(piece, style.trim, Shifted(path, block[2]));
    return piece;
}

Piece Platform(const Style& style, const Vec3& size) {
    Piece piece;
    piece.AddBox(size * Vec3(-0.5f, 0, -0.5f), size * Vec3(0.5f, 1, 0.5f), style.top, style.side);
    // One edge for each side, or a grind would whip round the corners.
    const Path rim = Shifted(Rectangle({size.x, size.z}), {0, size.y});
    for (size_t side = 0; side < rim.CountSpans(); ++side)
        AddRim(piece, style.trim, {{rim.GetPoint(side), rim.GetPoint(side + 1)}});
    return piece;
}

Piece Wall(const Paint& paint, Color cap, const Path& path, float height, float thickness) {
    constexpr float kCapHeight = 14;
    constexpr float kCapOverhang = 4;
    Piece piece;
    piece.AddSolid(SweepClosed(GetBlockProfile(thickness, 0, height), path), paint);
    piece.Show(SweepClosed(GetBlockProfile(thickness + 2 * kCapOverhang, height - kCapHeight, height + kProud), path),
               cap, Layer::kDecal);
    piece.edges.push_back({Shifted(path, {0, height})});
    return piece;
}

Piece Boundary(const Paint& paint, Color cap, Vec2 size, float height) {
    constexpr float kThickness = 40;
    return {.layers = Wall(paint, cap, Rectangle(size + kThickness), height, kThickness).layers};
}

Piece Fence(Color color, const Path& path, float height) {
    Piece piece;
    AddPosts(piece, color, path, height - kPostRadius);
    for (const float share : {0.5f, 1.0f})
        piece.AddPipe(Shifted(path, {0, height * share - kPostRadius}), kPostRadius, color);
    piece.Block(SweepClosed(GetBlockProfile(2 * kPostRadius, 0, height), path), "metalPipe");
    piece.edges.push_back({Shifted(path, {0, height})});
    return piece;
}

Piece Barrier(const Path& path) {
    return Piece().Block(Sweep({{0, 0}, {0, kBarrierHeight}}, path), "cement");
}

}  // namespace datagen::levels
