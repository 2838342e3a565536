#include "tools/datagen/levels/kit/sky.h"

#include <glm/glm.hpp>

#include <cmath>

namespace datagen::levels {
namespace {

constexpr float kRadius = 50;

/// Places in the sky are (bearing, elevation) in degrees.
Vec3 ToDirection(Vec2 place) {
    const Vec2 angles = glm::radians(place);
    return {std::sin(angles.x) * std::cos(angles.y), std::sin(angles.y), std::cos(angles.x) * std::cos(angles.y)};
}

class CSkyPainter {
public:
    CSkyPainter(const Sky& sky, const Vec3& towardsSun, float lowest)
        : m_sky(sky), m_sun(glm::normalize(towardsSun)), m_lowest(lowest) {}

    CMeshBuilder Paint() {
        AddDome();
        AddSun();
        for (int cloud = 0; cloud < m_sky.cloudCount; ++cloud) AddCloud(cloud);
        AddSkyline(m_sky.farSkyline, m_sky.farColor, 9, 1);
        AddSkyline(m_sky.nearSkyline, m_sky.nearColor, 5, 2);
        return m_mesh.SetShading(Shading::kPrelit);
    }

private:
    static Vertex At(Vec2 place, Color color) { return {.position = ToDirection(place) * kRadius, .color = color}; }

    Color GetAirColor(const Vec3& direction) const {
        const float height = std::max(direction.y, 0.0f);
        const Color air = Mix(m_sky.zenith, m_sky.horizon, std::pow(1 - height, 3.5f));
        return Mix(air, m_sky.sun, 0.6f * std::pow(std::max(glm::dot(direction, m_sun), 0.0f), 24.0f));
    }

    /// Between two bearings: from the height `bottom` up to `top`, which gives the height at each of them.
    void AddStrip(Vec2 bearings, float bottom, Vec2 top, const std::function<Color(Vec2)>& getColor) {
        const auto corner = [&](Vec2 place) { return At(place, getColor(place)); };
        m_mesh.AddQuad(corner({bearings.y, bottom}), corner({bearings.x, bottom}), corner({bearings.x, top.x}),
                       corner({bearings.y, top.y}));
    }

    void AddDome() {
        constexpr float kRings[] = {-90, 0, 4, 9, 15, 22, 30, 40, 50, 60, 74, 90};
        constexpr float kStep = 12;
        const auto getColor = [this](Vec2 place) { return GetAirColor(ToDirection(place)); };
        for (float bearing = 0; bearing < 360; bearing += kStep) AddFoot({bearing, bearing + kStep}, getColor);
        for (size_t ring = 2; ring < std::size(kRings); ++ring) {
            for (float bearing = 0; bearing < 360; bearing += kStep)
                AddStrip({bearing, bearing + kStep}, kRings[ring - 1], Vec2(kRings[ring]), getColor);
        }
    }

    /// The strip from straight down up to the horizon, cut off flat at the elevation `m_lowest`: its lower corners lie
    /// on its sides where they pass that elevation, with the colours blended between the sides' ends, so that what
    /// is left of it draws the same as the whole.
    void AddFoot(Vec2 bearings, const std::function<Color(Vec2)>& getColor) {
        const auto corner = [&](float bearing, float elevation) {
            return At({bearing, elevation}, getColor({bearing, elevation}));
        };
        // A point (1 - t) × bottom + t × top of a side lies at the elevation e where tan e = -(1 - t) / t.
        const float along = 1 / (1 - std::tan(glm::radians(std::max(m_lowest, -89.0f))));
        const auto cut = [&](const Vertex& bottom, const Vertex& top) -> Vertex {
            if (m_lowest <= -90) return bottom;
            return {.position = glm::mix(bottom.position, top.position, along),
                    .color = Mix(bottom.color, top.color, along)};
        };
        const Vertex tops[] = {corner(bearings.x, 0), corner(bearings.y, 0)};
        m_mesh.AddQuad(cut(corner(bearings.y, -90), tops[1]), cut(corner(bearings.x, -90), tops[0]), tops[0], tops[1]);
    }

    /// Round, but cut off level at the elevation `floor`.
    void AddDisc(Vec2 centre, float radius, float floor, const std::function<Color(Vec2)>& getColor) {
        const Vec2 stretch(1 / std::cos(glm::radians(centre.y)), 1);
        const auto corner = [&](Vec2 offset) {
            const Vec2 place(centre.x + offset.x * stretch.x, std::max(centre.y + offset.y, floor));
            return At(place, getColor(place));
        };
        const std::vector<Vec2> rim = MakeArc({0, 0}, radius, 360, 0, 16);
        for (size_t i = 1; i < rim.size(); ++i) m_mesh.AddFace(corner({0, 0}), corner(rim[i - 1]), corner(rim[i]));
    }

    void AddSun() {
        const Vec2 place = glm::degrees(Vec2(std::atan2(m_sun.x, m_sun.z), std::asin(m_sun.y)));
        AddDisc(place, 3.5f, 0, [this](Vec2) { return m_sky.sun; });
    }

    void AddCloud(int cloud) {
        constexpr float kPuffs[] = {0.45f, 0.8f, 1.15f, 0.9f, 0.65f, 0.4f};
        const float floor = 8 + 22 * Random(cloud, 1) * Random(cloud, 2) + 5 * (cloud % 2);
        const float size = 1.2f + floor * 0.06f + Random(cloud, 3);
        float bearing = (cloud + 0.6f * Random(cloud, 4)) * 360 / m_sky.cloudCount;
        const Color underside = Mix(m_sky.clouds, GetAirColor(ToDirection({bearing, floor})), 0.4f);
        for (int index = 0; const float puff : kPuffs) {
            const float radius = size * puff * (0.8f + 0.4f * Random(cloud, index++, 5));
            bearing += radius * 0.6f;
            AddDisc({bearing, floor + radius * 0.45f}, radius, floor,
                    [&](Vec2 place) { return Mix(underside, m_sky.clouds, (place.y - floor) / size); });
            bearing += radius * 0.6f;
        }
    }

    /// It fades into the haze towards its foot, where the fogged ground ends.
    void AddSkyline(Skyline kind, Color color, float tallest, uint32_t seed) {
        if (kind == Skyline::kNone) return;
        constexpr int kStrips = 144;
        constexpr float kStep = 360.0f / kStrips;
        const auto getHill = [&](int strip) { return Noise({static_cast<float>(strip) / kStrips, 0}, 9, seed, 2); };
        for (int strip = 0; strip < kStrips; ++strip) {
            const bool isCity = kind == Skyline::kCity;
            const Vec2 top = isCity ? Vec2(getHill(strip) * (0.5f + Random(strip, 0, seed)))
                                    : Vec2(getHill(strip), getHill(strip + 1));
            const Color shade = isCity ? Shade(color, 0.96f + 0.08f * Random(strip, 1, seed)) : color;
            AddStrip(Vec2(strip, strip + 1) * kStep, 0, top * tallest,
                     [&](Vec2 place) { return place.y > 0 ? shade : m_sky.horizon; });
        }
    }

    const Sky& m_sky;
    Vec3 m_sun;
    float m_lowest;
    CMeshBuilder m_mesh;
};

}  // namespace

CMeshBuilder MakeSky(const Sky& sky, const Vec3& towardsSun, float lowest) {
    return CSkyPainter(sky, towardsSun, lowest).Paint();
}

}  // namespace datagen::levels
