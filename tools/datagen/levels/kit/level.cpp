#include "tools/datagen/levels/kit/level.h"

#include <glm/glm.hpp>

#include "engine/core/io/text.h"
#include "platform/kit/image.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/formats/world.h"
#include "tools/datagen/levels/kit/hidden_faces.h"
#include "tools/datagen/levels/kit/light_baker.h"
#include "tools/datagen/levels/kit/pieces.h"
#include "tools/datagen/modelling/flat_merge.h"
#include "tools/datagen/modelling/seams.h"

namespace datagen::levels {
namespace {

constexpr int kSkyRenderList = 0;
constexpr int kWorldRenderList = 1;
constexpr float kStartLift = 9;     ///< The skater's body is a ball that must start clear of the ground.
constexpr float kFocusMargin = 10;  ///< Takes in the walls round the level.
constexpr float kFocusHeight = 20000;
constexpr size_t kSplinePoints = 4;  ///< The fewest that a spline file holds.

// The sky shows below the horizon only past the far clip or past the ground's edge. The nearest far clip is 11,000 cm
// (the nearest sight distance), and nothing nearer than that is cut in any direction. A camera is at most 4,400 cm
// above the highest floor or edge that a skater reaches: a rocket board's 2,304 cm/s and a mega ollie's 1,323 cm/s,
// both straight up, rise (2,304 + 1,323)² / (2 × 1,800) = 3,654 cm against gravity, and the camera rides up to
// 120 + 500 × sin 65° = 573 cm above him (look height, farthest chase, steepest pitch). Cut scenes' cameras stand
// lower. The camera may trail up to 500 cm past the barrier. With the margin, the dome reaches down to 31° (skatepark:
// floors up to 340 cm), 35° to 38° (the others, up to 1,500 cm) and 51° (rooftops: the street 3,000 cm below the roofs,
// its land 8,650 cm past the barrier).
constexpr float kNearestFarClip = 11000;
constexpr float kHighestEyeAboveRide = 4400;
constexpr float kFarthestEyePastBarrier = 500;
constexpr float kSkyMargin = 5;  ///< Degrees.

/// Every level's two-player scene has this name.
constexpr std::string_view kTwoPlayerScene = "nei_multi_pickups.osf";

CCanvas Halved(const CCanvas& picture) {
    CCanvas half(picture.GetWidth() / 2, picture.GetHeight() / 2);
    const auto image = picture.ToImage()->Resampled(half.GetWidth(), half.GetHeight());
    return half.Map(
        [&](Vec2 pixel, Color) { return image->GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)); });
}

void AddScalar(XmlElement& parent, const char* name, float value, const char* unit) {
    parent.Add("variable", {{"name", name}, {"type", "scalar"}, {"value", value}, {"unit", unit}});
}

void AddVector(XmlElement& parent, const char* name, const Vec3& value, const char* unit = "number") {
    const std::string text = ormo::Format("x=%g,y=%g,z=%g", value.x, value.y, value.z);
    parent.Add("variable", {{"name", name}, {"type", "vector3"}, {"value", text}, {"unit", unit}});
}

bool IsOpaque(const CCanvas& picture) {
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            if (picture.GetPixel(x, y).a != kit::kOpaque) return false;
        }
    }
    return true;
}

/// The faces that hide what lies inside them: those of the solid and coarse layers and of the decals' slabs that let
/// nothing through.
std::vector<Face> GetHiders(const Piece& piece) {
    std::map<std::string, bool> opaqueTextures;
    const auto isOpaque = [&](const Material& material) {
        if (material.color.a != kit::kOpaque || !material.dualTexture.empty()) return false;
        if (material.texture.empty()) return true;
        const auto [known, isNew] = opaqueTextures.try_emplace(material.texture, false);
        if (isNew) {
            const auto picture = piece.pictures.find(material.texture);
            const auto pattern = picture == piece.pictures.end() ? DrawPattern(material.texture) : std::nullopt;
            known->second = picture != piece.pictures.end() ? IsOpaque(picture->second) : pattern && IsOpaque(*pattern);
        }
        return known->second;
    };
    std::vector<Face> hiders;
    const auto addHiders = [&](const Mesh& mesh) {
        for (const Face& face : mesh.faces) {
            const bool isSolidColour =
                std::ranges::all_of(face.corners, [](const Vertex& corner) { return corner.color.a == kit::kOpaque; });
            if (isSolidColour && isOpaque(mesh.materials[face.material])) hiders.push_back(face);
        }
    };
    addHiders(piece.layers[static_cast<size_t>(Layer::kSolid)]);
    addHiders(piece.layers[static_cast<size_t>(Layer::kCoarse)]);
    addHiders(piece.slabs);
    return hiders;
}

/// The lights of the skaters, after those that are baked. The fill lights are faint, since low detail has none.
void AddLights(XmlElement& world, const Lighting& lighting) {
    const Vec3 sun = glm::normalize(lighting.towardsSun);
    const Vec3 sky = ToUnit(lighting.sky);
    const Vec3 bounce = ToUnit(lighting.bounce);
    AddVector(world, "m_vAmbientColor", (sky + bounce) * 0.4f);
    AddVector(world, "m_vLightMain", -sun);
    AddVector(world, "m_vColorMain", ToUnit(lighting.sun));
    AddVector(world, "m_vLightFill2", glm::normalize(Vec3(sun.x + sun.z, -0.4f, sun.z - sun.x)));
    AddVector(world, "m_vColorFill2", sky * 0.25f);
    AddVector(world, "m_vLightFill3", glm::normalize(Vec3(sun.x - sun.z, -0.4f, sun.z + sun.x)));
    AddVector(world, "m_vColorFill3", sky * 0.12f);
    AddVector(world, "m_vLightBounce", glm::normalize(Vec3(sun.x, 2, sun.z)));
    AddVector(world, "m_vColorBounce", bounce * 0.12f);
}

}  // namespace

CLevel::CLevel(COutput& output, LevelInfo info) : m_output(output), m_info(std::move(info)) {
    for (Scene& scene : m_scenes) StartScene(scene);
    Add(Barrier(Shifted(Rectangle(m_info.size), {0, m_info.resetHeight})));
}

void CLevel::StartScene(Scene& scene) const {
    const Color fog = m_info.sky.horizon;
    scene.root = &scene.file.Add("World_Node").Set("renderListIdx", kWorldRenderList);
    scene.root->AddComponent("world", {{"bspPath", m_info.name + ".bsp"},
                                       {"fogDistance", m_info.fogDistance},
                                       {"fogR", fog.r},
                                       {"fogG", fog.g},
                                       {"fogB", fog.b}});
    scene.root->AddChild("Sky").AddComponent("sky", {{"resourcePath", "sky.dff"}}).Set("renderListIdx", kSkyRenderList);
    scene.root->AddChild("CollisionData").AddComponent("world", {{"bspPath", "collision.bsp"}}).SetVisible(false);
    scene.objects = &scene.root->AddChild("objects");
}

void CLevel::Add(const Piece& piece, const Place& place, std::string_view name) {
    m_whole.Add(piece, place);
    for (const Edge& edge : std::exchange(m_whole.edges, {})) {
        m_splines.Add("spline", {{"name", WriteEdge(edge, name)}, {"type", edge.smooth ? "cubic" : "linear"}});
    }
}

std::string CLevel::MakeName(std::string_view prefix) {
    const std::string stem(prefix);
    return stem + ormo::Format("_%02d", ++m_nameCounts[stem]);
}

std::string CLevel::WriteEdge(const Edge& edge, std::string_view name) {
    std::string stem = (edge.kind == EdgeKind::kGrind ? "splines/grind_" : "splines/coping_") + std::string(name);
    if (const int count = ++m_nameCounts[stem]; count > 1) stem += ormo::Format("_%d", count);

    std::vector<Vec3> points = edge.path.points;
    for (const Vec3& point : points) m_highestEdge = std::max(m_highestEdge, point.y);
    while (points.size() < kSplinePoints) points.insert(points.begin() + 1, (points[0] + points[1]) / 2.0f);
    Write(stem + ".spl", EncodeSpl({points, edge.path.closed}));
    return stem + ".spl";
}

void CLevel::Finish() {
    WriteWorlds();
    const CMeshBuilder sky = MakeSky(m_info.sky, m_info.lighting.towardsSun, -FindLowestSkyShown());
    Write("sky.dff", EncodeDff({.parts = {{.mesh = sky, .solid = false}}}));
    m_output.Write(GetFolder() + std::string(kTwoPlayerScene), GetScene(Game::kTwoPlayers).file.ToOsf());
    WriteVariant(m_info.name);
}

float CLevel::FindLowestSkyShown() const {
    // Floors and ramps, not walls.
    constexpr float kLeastRise = 0.3f;
    float highest = std::max(m_highestEdge, m_info.groundHeight);
    for (const Face& face : m_whole.collision.faces) {
        const auto& [a, b, c] = face.corners;
        const Vec3 normal = glm::cross(b.position - a.position, c.position - a.position);
        if (std::abs(normal.y) <= kLeastRise * glm::length(normal)) continue;
        for (const Vertex& corner : face.corners) highest = std::max(highest, corner.position.y);
    }
    const float eye = highest + kHighestEyeAboveRide - m_info.groundHeight;
    const float reach = std::max(m_info.groundReach - kFarthestEyePastBarrier, 1.0f);
    const float below = std::max(std::asin(std::min(eye / kNearestFarClip, 1.0f)), std::atan2(eye, reach));
    return std::min(glm::degrees(below) + kSkyMargin, 90.0f);
}

void CLevel::WriteVariant(const std::string& name) {
    m_output.Write(GetFolder() + name + ".osf", GetScene(Game::kOnePlayer).file.ToOsf());
    WriteLevelFile(name);
}

void CLevel::WriteWorlds() {
    const Vec3 reach(m_info.size.x / 2 + kFocusMargin, kFocusHeight, m_info.size.y / 2 + kFocusMargin);
    // The decals' skirts take nothing from what the light may cut.
    CMeshBuilder seen =
        BakeLight(m_whole, m_info.lighting, {-reach, reach}, m_info.triangleBudget + m_whole.skirtFaces);
    DropHiddenFaces(seen, GetHiders(m_whole));
    MergeFlatFaces(seen);
    // The light's finer cuts, pieces that meet part-way along a side and faces left out leave corners on other
    // faces' sides, where the rasterizer would leave cracks.
    CloseSeams(seen);
    Write(m_info.name + ".bsp", EncodeBsp({.mesh = seen, .maxSectorFaces = 2048}));
    WriteTextures(seen);

    // A material keeps its texture's name only if there is such a texture.
    World collision{.mesh = m_whole.collision};
    const auto blank = CCanvas(1, 1, kit::kWhite).ToImage();
    for (const Material& material : collision.mesh.materials) collision.textures.push_back({material.texture, blank});
    Write("collision.bsp", EncodeBsp(collision));
}

void CLevel::WriteTextures(const Mesh& mesh) {
    std::map<std::string, CCanvas> pictures = m_whole.pictures;
    for (const Material& material : mesh.materials) {
        if (auto pattern = DrawPattern(material.texture)) pictures.emplace(material.texture, std::move(*pattern));
    }
    for (const auto& [name, picture] : pictures) {
        Write("textures/" + name + ".png", picture.ToPng());
        Write("textures1/" + name + ".png", Halved(picture).ToPng());
    }
}

void CLevel::WriteLevelFile(const std::string& name) {
    XmlElement root{"level"};
    root.Add("variable", {{"name", "m_vLevelDesc"},
                          {"type", "levelDesc"},
                          {"value", ""},
                          {"levelName", m_info.title},
                          {"description", m_info.description},
                          {"lockedDescription", m_info.lockedDescription}});
    XmlElement& world =
        root.Add("world_object", {{"name", name + ".osf"}, {"imagepath", "textures/"}, {"type", "osf"}});
    AddScalar(world, "m_fResetHeight", m_info.resetHeight, "centimeters");
    AddVector(world, "m_vInitPos", m_info.start.position + kUp * kStartLift, "centimeters");
    AddScalar(world, "m_fInitRotAngle", m_info.start.facing, "degrees");
    AddLights(world, m_info.lighting);
    root.children.push_back(m_splines);
    root.Add("ambient_sound", {{"file", "ambient_" + m_info.name}});
    for (const auto& [centre, radius] : m_whole.crowns) {
        root.Add("crown", {{"x", centre.x}, {"y", centre.y}, {"z", centre.z}, {"radius", radius}});
    }
    m_output.Write(GetFolder() + name + ".xml", EncodeXml(root));
}

}  // namespace datagen::levels
