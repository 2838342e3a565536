#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>

#include "tools/datagen/modelling/mesh_builder.h"
#include "tools/datagen/output.h"

namespace datagen {
namespace {

/// Two pieces of a profile that meet at less than 35 degrees are shaded as one curve.
constexpr float kSmoothBendCosine = 0.819f;
/// How finely the points of an arc are placed: in this many parts of its radius.
constexpr double kArcSteps = 1e9;

/// Positive when the way from `a` over `b` to `c` turns counter-clockwise.
float GetTurn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Counter-clockwise, and with no point twice in a row.
void Tidy(std::vector<Vec2>& outline) {
    outline.erase(std::unique(outline.begin(), outline.end()), outline.end());
    if (outline.size() > 1 && outline.front() == outline.back()) outline.pop_back();
    Require(outline.size() >= 3, "an outline needs three points");

    float area = 0;
    for (size_t i = 2; i < outline.size(); ++i) area += GetTurn(outline[0], outline[i - 1], outline[i]);
    if (area < 0) std::ranges::reverse(outline);
}

/// Whether the corner `b` can be cut off a counter-clockwise outline without taking in any other point.
bool IsEar(Vec2 a, Vec2 b, Vec2 c, const std::vector<Vec2>& outline) {
    return GetTurn(a, b, c) >= 0 && std::ranges::none_of(outline, [&](Vec2 point) {
               return point != a && point != b && point != c && GetTurn(a, b, point) > 0 && GetTurn(b, c, point) > 0 &&
                      GetTurn(c, a, point) >= 0;
           });
}

/// One end of one piece of a profile.
struct ProfilePoint {
    Vec2 position;
    Vec2 normal;  ///< To the right of the way.
    float share;  ///< Of the profile's length, up to here.
};

std::vector<std::array<ProfilePoint, 2>> ToPieces(const std::vector<Vec2>& profile, bool closed) {
    std::vector<std::array<ProfilePoint, 2>> pieces;
    float length = 0;
    for (size_t i = 0; i + (closed ? 0 : 1) < profile.size(); ++i) {
        const Vec2 from = profile[i];
        const Vec2 to = profile[(i + 1) % profile.size()];
        if (from == to) continue;
        const Vec2 normal = glm::normalize(Vec2(to.y - from.y, from.x - to.x));
        pieces.push_back({{{from, normal, length}, {to, normal, length + glm::distance(from, to)}}});
        length = pieces.back()[1].share;
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        for (ProfilePoint& point : pieces[i]) point.share /= length;
        if (!closed && i + 1 == pieces.size()) break;
        Vec2& before = pieces[i][1].normal;
        Vec2& after = pieces[(i + 1) % pieces.size()][0].normal;
        if (glm::dot(before, after) > kSmoothBendCosine) before = after = glm::normalize(before + after);
    }
    return pieces;
}

}  // namespace

CMeshBuilder MakeQuad(const Vec3& bottomLeft, const Vec3& bottomRight, const Vec3& topRight, const Vec3& topLeft) {
    return CMeshBuilder()
        .AddQuad({.position = bottomLeft, .uv = {0, 1}}, {.position = bottomRight, .uv = {1, 1}},
                 {.position = topRight, .uv = {1, 0}}, {.position = topLeft, .uv = {0, 0}})
        .FlatNormals();
}

CMeshBuilder MakeSurface(int columns, int rows, const std::function<Vec3(Vec2)>& getPosition) {
    const auto corner = [&](int column, int row) {
        const Vec2 uv = Vec2(column, row) / Vec2(columns, rows);
        return Vertex{.position = getPosition(uv), .uv = uv};
    };
    CMeshBuilder mesh;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            mesh.AddQuad(corner(column, row + 1), corner(column + 1, row + 1), corner(column + 1, row),
                         corner(column, row));
        }
    }
    return mesh.SmoothNormals();
}

CMeshBuilder MakeBox(const Vec3& min, const Vec3& max) {
    // Bits 0, 1 and 2 of a corner's number pick the maximum in x, y and z.
    constexpr int kSides[][4] = {{4, 5, 7, 6}, {1, 0, 2, 3}, {5, 1, 3, 7}, {0, 4, 6, 2}, {6, 7, 3, 2}, {0, 1, 5, 4}};
    const auto corner = [low = glm::min(min, max), high = glm::max(min, max)](int number) {
        return glm::mix(low, high, glm::bvec3(number & 1, number & 2, number & 4));
    };
    CMeshBuilder mesh;
    for (const auto& [a, b, c, d] : kSides) mesh.Append(MakeQuad(corner(a), corner(b), corner(c), corner(d)));
    return mesh;
}

CMeshBuilder MakePolygon(std::vector<Vec2> outline) {
    Tidy(outline);
    const auto corner = [](Vec2 point) { return Vertex{.position = {point, 0}, .normal = {0, 0, 1}}; };
    CMeshBuilder mesh;
    while (outline.size() >= 3) {
        const auto at = [&](size_t index) { return outline[index % outline.size()]; };
        size_t first = 0;
        while (first < outline.size() && !IsEar(at(first), at(first + 1), at(first + 2), outline)) ++first;
        // Rounding can leave the last three points on a line that turns the wrong way.
        Require(first < outline.size() || outline.size() == 3, "an outline crosses itself");
        if (first < outline.size()) mesh.AddFace(corner(at(first)), corner(at(first + 1)), corner(at(first + 2)));
        outline.erase(outline.begin() + (first + 1) % outline.size());
    }
    const auto [min, max] = mesh.GetBounds();
    return mesh.MapPlanar({min.x, max.y, 0}, {max.x - min.x, 0, 0}, {0, min.y - max.y, 0});
}

CMeshBuilder MakeExtrusion(std::vector<Vec2> outline, float depth) {
    Require(depth > 0, "an extrusion needs a positive depth");
    Tidy(outline);
    CMeshBuilder cap = MakePolygon(outline);
    CMeshBuilder mesh;
    mesh.Append(cap, kit::Translation({0, 0, depth})).Append(cap.Flip());

    const auto corner = [depth](const ProfilePoint& point, float side) {
        return Vertex{{point.position, side * depth}, {point.normal, 0}, {1 - side, 1 - point.share}};
    };
    for (const auto& [from, to] : ToPieces(outline, true)) {
        mesh.AddQuad(corner(from, 1), corner(from, 0), corner(to, 0), corner(to, 1));
    }
    return mesh;
}

CMeshBuilder MakeLathe(const std::vector<Vec2>& profile, int sides) {
    const auto corner = [sides](const ProfilePoint& point, int side) {
        const float angle = glm::two_pi<float>() * static_cast<float>(side % sides) / static_cast<float>(sides);
        const auto turn = [angle](Vec2 flat) {
            return Vec3(-flat.x * std::sin(angle), flat.y, -flat.x * std::cos(angle));
        };
        return Vertex{turn(point.position), turn(point.normal), {static_cast<float>(side) / sides, 1 - point.share}};
    };
    CMeshBuilder mesh;
    for (const auto& [from, to] : ToPieces(profile, false)) {
        for (int side = 0; side < sides; ++side) {
            mesh.AddQuad(corner(from, side), corner(from, side + 1), corner(to, side + 1), corner(to, side));
        }
    }
    return mesh;
}

CMeshBuilder MakeCylinder(float radius, float height, int sides) {
    // The wall has the whole texture, and so has each end.
    CMeshBuilder mesh =
        MakeLathe({{0, 0}, {radius, 0}}, sides).Append(MakeLathe({{radius, height}, {0, height}}, sides));
    mesh.MapPlanar({-radius, 0, -radius}, {2 * radius, 0, 0}, {0, 0, 2 * radius});
    return mesh.Append(MakeLathe({{radius, 0}, {radius, height}}, sides));
}

CMeshBuilder MakeTube(const Vec3& from, const Vec3& to, float radius, int sides) {
    Require(from != to, "a tube needs a length");
    const Vec3 up = glm::normalize(to - from);
    const Vec3 right = glm::normalize(glm::cross(up, std::abs(up.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(0, 0, 1)));
    const Matrix place({right, 0}, {up, 0}, {glm::cross(right, up), 0}, {from, 1});
    return MakeCylinder(radius, glm::distance(from, to), sides).Transform(place);
}

CMeshBuilder MakeSphere(float radius, int sides) {
    const std::vector<Vec2> profile = MakeArc({0, 0}, radius, -90, 90, std::max(sides / 2, 2));
    return MakeLathe(profile, sides).ForEachVertex([](Vertex& vertex) {
        vertex.normal = glm::normalize(vertex.position);
    });
}

std::vector<Vec2> MakeArc(Vec2 centre, float radius, float fromDegrees, float toDegrees, int steps) {
    std::vector<Vec2> points;
    for (int step = 0; step <= steps; ++step) {
        const double angle = glm::radians(glm::mix<double>(fromDegrees, toDegrees, static_cast<double>(step) / steps));
        // Rounded, so that a quarter turn gives exactly 0 and the arc meets straight pieces without a sliver.
        const glm::dvec2 direction = glm::round(glm::dvec2(std::cos(angle), std::sin(angle)) * kArcSteps) / kArcSteps;
        points.push_back(centre + radius * Vec2(direction));
    }
    return points;
}

}  // namespace datagen
