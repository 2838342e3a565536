/*
 * Builds the tests' props in memory, encodes them and writes them to disk, so that the code under
 * test meets them as files. The setters put collision, model and animation settings on a scene
 * object and hand back the result of the chained calls, so that calls can be nested. LoadScene
 * writes a finished scene out and reads it back through the loader, and a scene that names one of
 * the props needs WriteProps to have run.
 */
#include "tests/game/world/props.h"

#include "engine/core/io/text.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/util/resources.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/animation.h"
#include "tools/datagen/formats/model.h"
#include "tools/datagen/formats/spline.h"
#include "tools/datagen/modelling/mesh_builder.h"

namespace test {

using namespace datagen;

void WriteProps() {
    const Mesh cube = MakeBox(Vec3(-50), Vec3(50));
    WriteFile("assets/crate.dff", EncodeDff({.parts = {{.mesh = cube}}}));
    WriteFile("assets/worlds/common/puff.dff", EncodeDff({.parts = {{.emitters = {{}}}}}));
    WriteFile("assets/rail.spl", EncodeSpl({.points = {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}}));

    const Vec3 behind{0, 0, -100};
    const std::vector<Node> skeleton{{0}, {1, 0, kit::Translation(behind)}, {2, 0, kit::Translation(-behind)}};
    WriteFile("assets/cart.dff", EncodeDff({.parts = {{.mesh = cube, .bone = 0}}, .skeleton = skeleton}));
    WriteFile("assets/drive.anm", EncodeAnm(SampleAnimation(1, [&](float seconds) {
                  // Nodes 1 and 2 repeat the skeleton's offsets in each sample, so that only the
                  // pose of node 0 changes: at 0.5 seconds its x is 500.
                  return std::vector<kit::NodePose>{
                      {.translation = {1000 * seconds, 0, 0}}, {.translation = behind}, {.translation = -behind}};
              })));
}

std::string MatrixText(const Vec3& position) {
    const Matrix matrix = kit::Translation(position);
    std::string text;
    // The first index advances once in four slots: slot 6 writes matrix[1][2] under the name m6.
    for (int slot = 0; slot < 16; ++slot) text += ormo::Format("m%d = %g; ", slot, matrix[slot / 4][slot % 4]);
    return text;
}

CSceneObject& SetBall(CSceneObject& object, const Vec3& centre, float radius) {
    return object.SetVariable("coll_type", 2)
        .SetVariable("coll_radius", radius)
        .SetVariable("coll_matrix", MatrixText(centre));
}

CSceneObject& SetModel(CSceneObject& object, std::string_view file) {
    return object.AddComponent("graphic", {{"resourcePath", file}});
}

CSceneObject& SetAnimation(CSceneObject& object, std::string_view file) {
    return object.AddComponent("animation", {{"numAnims", 1}, {"anim0Name", "own"}, {"anim0ResourcePath", file}});
}

ormo::OrmoPtr<ormo::IObjectSceneFile> LoadScene(const CScene& scene, std::string_view name) {
    const std::string path = "assets/" + std::string(name);
    WriteFile(path, scene.ToOsf());
    return zb_skateboarding::LoadTyped<ormo::IObjectSceneFile>(path, "a scene");
}

}  // namespace test
