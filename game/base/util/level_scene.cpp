/*
 * Reaches through the game environment to the level's scene, the collision manager, the options
 * and the files. FindLevelScene and DiscardVolume test for the environment first, while GetArtPath
 * needs it to exist.
 */
#include "game/base/util/level_scene.h"

#include "engine/render/animation/ianimation.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/model/idff.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/game_env.h"
#include "game/base/options/display_options.h"
#include "game/base/util/resources.h"

namespace zb_skateboarding {

IObjectSceneFile* FindLevelScene() {
    return FindEnv() ? Env().GetLevel().scene.Get() : nullptr;
}

void DiscardVolume(ICollisionVolume* volume) {
    if (!volume) return;
    if (IObjectSceneFile* scene = FindLevelScene())
        (void)scene->RemoveCollisionVolume(volume);  // Not listed is as good as removed.
    // Done even when there is no level scene, since the manager is reached apart from it.
    if (FindEnv()) Env().GetCollisionMgr()->RemoveVolume(volume);
    volume->SetFrame(nullptr);
    // Boxes and planes also refer to an orientation, which clearing the frame alone would leave in
    // place.
    if (auto* box = volume->QueryInterface<ICollBoundBox>()) box->SetOrientation(nullptr);
    if (auto* plane = volume->QueryInterface<ICollPlane>()) plane->SetOrientation(nullptr);
}

bool AreParticlesOn() {
    return DisplayOptions().GetParticlesOn();
}

std::string GetArtPath(std::string_view file) {
    return Env().GetPaths().m_strArtPath + std::string(file);
}

OrmoPtr<IDff> LoadModelData(std::string_view path) {
    return LoadTyped<IDff>(path, "an IDff");
}

OrmoPtr<IAnimationData> LoadAnimationData(std::string_view path) {
    return LoadTyped<IAnimationData>(path, "an IAnimationData");
}

}  // namespace zb_skateboarding
