/*
 * Builds the kit's ramps by drawing a side view as a profile and sweeping it along a path. In a
 * profile x runs towards the climb and y is the height; along a straight path the climb goes
 * towards +z. MakeRamp gives the body of banks, kickers, stairs and transitions, AddBand and
 * AddCoping finish the upper edge, and the larger pieces place and turn the smaller ones. Pyramid
 * and Pool do without MakeRamp: they sweep closed outlines and fill the middle with MakeFloor.
 */
#include <glm/glm.hpp>

#include <cmath>

#include "tools/datagen/levels/kit/pieces.h"

namespace datagen::levels {
namespace {

constexpr int kTransitionSteps = 14;
constexpr int kKickerSteps = 6;
constexpr float kVerticalTop = 25;  // cm
constexpr float kCopingRadius = 5;
constexpr float kStepHeight = 17;
constexpr float kHandrailHeight = 60;
constexpr float kGuardRailInset = 12;

/// Everything below a riding surface that climbs to the right: its deck, its back and its two ends.
Piece MakeRamp(const Style& style, const Profile& surface, float deck, const Path& path) {
    const Vec2 top = surface.back();
    const Vec2 back(top.x + deck, top.y);
    Profile outline = surface;
    outline.insert(outline.end(), {back, {back.x, 0}});

    Piece piece;
    piece.AddSolid(Sweep(surface, path), style.top).AddSolid(Sweep({top, back}, path), style.top);
    piece.AddSolid(Sweep({back, {back.x, 0}}, path), style.side);
    return piece.AddSolid(SweepEnds(outline, path).MapBox(1), style.side);
}

/// A band of colour on the surface, which shows the skater where it ends.
void AddBand(Piece& piece, Color color, const Path& path, Vec2 from, Vec2 to) {
    constexpr float kLift = 0.8f;
    // The left normal of the way from `from` to `to`, so the riding side has to be on the left: up
    // a wall from (0, 255) to (0, 280) the lift is (-0.8, 0). The points must differ, as a zero
    // vector has no direction.
    const Vec2 lift = glm::normalize(Vec2(from.y - to.y, to.x - from.x)) * kLift;
    piece.Show(Sweep({from + lift, to + lift}, path), color, Layer::kDecal);
}

Piece MakeBandedRamp(const Style& style, const Profile& surface, float deck, const Path& path) {
    constexpr float kBandWidth = 22;
    Piece piece = MakeRamp(style, surface, deck, path);
    const Vec2 top = surface.back();
    // Measured down the last span of the profile, which should be at least 22 long, or the band
    // leaves the surface.
    AddBand(piece, style.trim, path, top + glm::normalize(surface[surface.size() - 2] - top) * kBandWidth, top);
    return piece;
}

// A quarter circle from level at x = -radius to upright at x = 0, then the vertical rest. A height
// of 280 gives a radius of 255, so the foot is at (-255, 0) and the lip at (0, 280), straight
// above the path. HalfPipe, Spine and Pool count on this. The height must exceed kVerticalTop.
Profile GetTransitionProfile(float height) {
    const float radius = height - kVerticalTop;
    Profile profile = MakeArc({-radius, radius}, radius, -90, 0, kTransitionSteps);
    profile.emplace_back(0, height);
    return profile;
}

void AddCoping(Piece& piece, const Style& style, const Path& foot, float height) {
    AddBand(piece, style.side.color, foot, {0, height - kVerticalTop}, {0, height});
    // With its centre 1 behind the wall and 2 below the deck, a pipe of radius 5 stands out 4 in
    // front and 3 above.
    piece.AddPipe(Shifted(foot, {1, height - 2}), kCopingRadius, style.trim);
    piece.edges.push_back({Shifted(foot, {0, height}), EdgeKind::kCoping});
}

/// Level and facing up, inside a convex path that has the outside on its right hand.
CMeshBuilder MakeFloor(const Path& outline, const Vec3& centre) {
    CMeshBuilder floor;
    for (size_t span = 0; span < outline.CountSpans(); ++span) {
        floor.AddFace({centre}, {outline.GetPoint(span)}, {outline.GetPoint(span + 1)});
    }
    return floor.MapBox(1);
}

}  // namespace

Piece Bank(const Style& style, const Slope& slope) {
    return MakeBandedRamp(style, {{0, 0}, {slope.length, slope.height}}, slope.deck, Straight(slope.width));
}

Piece Kicker(const Style& style, const Slope& slope) {
    // The circle touches the ground at (0, 0) and passes through (length, height). For 280 by 75
    // the radius is about 560 and the arc covers 30 degrees. The height must be above zero and no
    // more than the length, since asin gives no angle past 90 degrees.
    const float radius = (slope.length * slope.length + slope.height * slope.height) / (2 * slope.height);
    const float degrees = glm::degrees(std::asin(slope.length / radius));
    return MakeBandedRamp(style, MakeArc({0, radius}, radius, -90, degrees - 90, kKickerSteps), slope.deck,
                          Straight(slope.width));
}

Piece Stairs(const Style& style, const Slope& slope, const std::vector<float>& handrails) {
    // Rounded up, so that no step is higher than kStepHeight: a height of 120 and a length of 340
    // make 8 steps, each 15 high and 42.5 deep.
    const int steps = static_cast<int>(std::ceil(slope.height / kStepHeight));
    const Vec2 step = Vec2(slope.length, slope.height) / static_cast<float>(steps);
    const Path across = Straight(slope.width);
    // The bank that stands in for the steps runs through their middles.
    Profile treads;
    for (int i = 0; i < steps; ++i) {
        treads.insert(treads.end(), {step * Vec2(i + 0.5f, i), step * Vec2(i + 0.5f, i + 1)});
    }
    // The last riser stands half a step short of the slope's length, so the deck gets that half
    // step more and its back ends where the bank's does.
    Piece piece = MakeRamp(style, treads, slope.deck + step.x / 2, across);
    piece.layers[static_cast<size_t>(Layer::kSolid)].ForEachVertex([&](Vertex& vertex) {
        if (vertex.normal.z < -0.5f) vertex.color = style.side.color;  // The risers.
    });
    // This replaces the collision of the steps, so it has to come before the handrails bring
    // theirs.
    piece.collision = Bank(style, slope).collision;

    for (const float x : handrails) {
        const Path path{{{x, 0, -step.x},
                         {x, 0, 0},
                         {x, slope.height, slope.length},
                         {x, slope.height, slope.length + 3 * step.x}}};
        piece.Add(Rail(style.trim, path, kHandrailHeight));
    }
    return piece;
}

Piece Pyramid(const Style& style, Vec2 top, float height, float run) {
    constexpr float kBandWidth = 20;
    const Path rim = Rectangle(top);
    Piece piece;
    piece.AddSolid(Sweep({{0, height}, {run, 0}}, rim).FlatNormals().MapBox(1), style.top);
    piece.AddSolid(MakeFloor(Shifted(rim, {0, height}), kUp * height), {style.top.pattern, style.side.color});
    AddBand(piece, style.trim, rim, {-kBandWidth, height}, {0, height});
    return piece;
}

Piece FunBox(const Style& style, Vec2 top, float height, float run) {
    const float half = top.y / 2;
    const Path across{{{0, 0, -half - run}, {0, height, -half}, {0, height, half}, {0, 0, half + run}}};
    return Pyramid(style, top, height, run).Add(Rail(style.trim, across, 45));
}

Piece Transition(const Style& style, const Path& coping, const Vert& vert) {
    Piece piece = MakeRamp(style, GetTransitionProfile(vert.height), vert.deck, coping);
    AddCoping(piece, style, coping, vert.height);
    if (vert.guardRail) {
        const Path back = Shifted(coping, {vert.deck - kGuardRailInset, vert.height});
        Piece guard = Fence(style.side.color, back);
        // The fence lends only its looks: its edges go, and the barrier's collision takes the
        // place of its own.
        guard.edges.clear();
        guard.collision = Barrier(back).collision;
        piece.Add(guard);
    }
    return piece;
}

Piece QuarterPipe(const Style& style, float width, const Vert& vert) {
    return Transition(style, Straight(width), vert);
}

Piece Spine(const Style& style, float width, float height) {
    constexpr float kHalfDeck = 5;
    const Piece side = QuarterPipe(style, width, {.height = height, .deck = kHalfDeck, .guardRail = false});
    // Each back is kHalfDeck behind its coping, so after the shifts both backs meet at z = 0 and
    // the copings are 10 apart.
    return Piece().Add(side, {{0, 0, -kHalfDeck}}).Add(side, {{0, 0, kHalfDeck}, 180});
}

Piece BowlCorner(const Style& style, float arm, float radius, const Vert& vert) {
    return Transition(style, Rounded({{{-arm, 0, 0}, {0, 0, 0}, {0, 0, -arm}}}, radius), vert);
}

Piece HalfPipe(const Style& style, float width, float flat, const Vert& vert) {
    const Piece side = QuarterPipe(style, width, vert);
    // A side's foot lies height - kVerticalTop in front of its coping. With 900 of flat and a
    // height of 280 the copings go to ±705, which puts the feet at ±450, the ends of the flat.
    const float reach = flat / 2 + vert.height - kVerticalTop;
    Piece piece = Stripe(style.top, Straight(width), flat);
    return piece.Add(side, {{0, 0, reach}}).Add(side, {{0, 0, -reach}, 180});
}

Piece Pool(const Style& style, Vec2 size, float depth, float cornerRadius) {
    const Path hole = Rectangle(size);
    const Path rim = Rounded(hole, cornerRadius);
    const Path foot = Shifted(rim, {0, -depth});
    const Profile wall = GetTransitionProfile(depth);
    Piece piece;
    piece.AddSolid(Sweep(wall, foot), style.top)
        .AddSolid(MakeFloor(Shifted(foot, wall.front()), kUp * -depth), style.top);
    AddCoping(piece, style, foot, depth);

    // What the round corners leave of the hole is paved from the hole's own corners.
    const size_t arcPoints = rim.points.size() / hole.points.size();
    CMeshBuilder corners;
    for (size_t i = 0; i < rim.points.size(); ++i) {
        // The last point of an arc is skipped, because the next one belongs to another corner or
        // lies past the end of the list. The winding is the reverse of MakeFloor's, as the fan's
        // centre is outside the curve.
        if ((i + 1) % arcPoints != 0)
            corners.AddFace({hole.points[i / arcPoints]}, {rim.points[i + 1]}, {rim.points[i]});
    }
    return piece.AddSolid(corners.MapBox(1), style.side);
}

}  // namespace datagen::levels
