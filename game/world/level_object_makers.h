/// The level objects of the folders above the world, which a level file names like any other. Their folder registers
/// how to make each when the application is made; until then such a name makes nothing.
#pragma once

#include <cstdint>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CSkateObject;

enum class LevelObjectKind : uint32_t {
    kChallenge,
    kCharacter,
    kInfoSpot,
    kToken,
    kPickUp,
    kIntroScenes,
    kOutroScenes,
    kCutScenes,
    kCount,
};

using LevelObjectMaker = OrmoPtr<CSkateObject> (*)();

/// Replaces the maker of that kind, which is below kCount.
void RegisterLevelObjectMaker(LevelObjectKind kind, LevelObjectMaker make);

}  // namespace zb_skateboarding
