/// Small files for the level objects' tests, written under "assets/" of the working folder, and scenes that use them.
#pragma once

#include <string>
#include <string_view>

#include "game/world/game_object_mgr.h"
#include "tools/datagen/modelling/scene.h"

namespace test {

/// "crate.dff": a cube of one metre. "cart.dff": the same on a skeleton, whose node 1 lies a metre behind node 0 and
/// node 2 a metre ahead. "drive.anm": node 0 moves ten metres along +X in a second. "rail.spl": three metres along +Z.
/// "worlds/common/puff.dff": a particle effect.
void WriteProps();

/// A translation as "coll_matrix" spells it.
std::string MatrixText(const datagen::Vec3& position);
datagen::CSceneObject& SetBall(datagen::CSceneObject& object, const datagen::Vec3& centre, float radius);
datagen::CSceneObject& SetModel(datagen::CSceneObject& object, std::string_view file);
datagen::CSceneObject& SetAnimation(datagen::CSceneObject& object, std::string_view file);
/// Through the file "assets/`name`".
ormo::OrmoPtr<ormo::IObjectSceneFile> LoadScene(const datagen::CScene& scene, std::string_view name = "test.osf");

}  // namespace test
