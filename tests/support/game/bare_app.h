/// An application and menu selections that have loaded nothing, for as long as this object lives.
/// A test adds the managers that it needs to `App().GetManagers()`, `App().GetLevel()` and `App().GetLevelInPlay()`.
#pragma once

#include "game/app/skateboarding_app.h"
#include "game/base/data/data_loader.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"

namespace test {

/// Makes the generated data the working folder's "assets".
void LinkAssets();
/// Packs the generated data into the working folder's pack, which the game mounts over "assets/".
void PackAssets();

class CBareApp {
public:
    CBareApp();
    CBareApp(const CBareApp&) = delete;
    CBareApp& operator=(const CBareApp&) = delete;
    ~CBareApp();
};

}  // namespace test
