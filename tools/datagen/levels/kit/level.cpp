#include "tools/datagen/levels/kit/level.h"

#include <glm/glm.hpp>

#include "engine/core/io/text.h"
#include "platform/kit/image.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/formats/world.h"
#include "tools/datagen/levels/kit/light_baker.h"
#include "tools/datagen/levels/kit/pieces.h"

namespace datagen::levels {
namespace {

constexpr int kSkyRenderList = 0;
constexpr int kWorldRenderList = 1;
constexpr float kStartLift = 9;     ///< The skater's body is a ball that must start clear of the ground.
constexpr float kFocusMargin = 10;  ///< Takes in the walls round the level.
constexpr float kFocusHeight = 20000;
constexpr size_t kSplinePoints = 4;  ///< The fewest that a spline file holds.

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
    while (points.size() < kSplinePoints) points.insert(points.begin() + 1, (points[0] + points[1]) / 2.0f);
    Write(stem + ".spl", EncodeSpl({points, edge.path.closed}));
    return stem + ".spl";
}

void CLevel::Finish() {
    WriteWorlds();
    Write("sky.dff", EncodeDff({.parts = {{.mesh = MakeSky(m_info.sky, m_info.lighting.towardsSun), .solid = false}}}));
    m_output.Write(GetFolder() + std::string(kTwoPlayerScene), GetScene(Game::kTwoPlayers).file.ToOsf());
    WriteVariant(m_info.name);
}

void CLevel::WriteVariant(const std::string& name) {
    m_output.Write(GetFolder() + name + ".osf", GetScene(Game::kOnePlayer).file.ToOsf());
    WriteLevelFile(name);
}

void CLevel::WriteWorlds() {
    const Vec3 reach(m_info.size.x / 2 + kFocusMargin, kFocusHeight, m_info.size.y / 2 + kFocusMargin);
    const CMeshBuilder seen = BakeLight(m_whole, m_info.lighting, {-reach, reach}, m_info.triangleBudget);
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
    m_output.Write(GetFolder() + name + ".xml", EncodeXml(root));
}

}  // namespace datagen::levels
