/// The particle effects that the game starts by a name of its own code, which "particles.xml" must define, and the
/// emitter files that the code names itself. `CParticleManager::CreateEffect` takes a `GameEffect`, so a new effect of
/// the code joins the table, and the start-up check, or doesn't compile.
#pragma once

#include <string>
#include <string_view>

#include "game/base/data/code_names.h"

namespace zb_skateboarding {

inline constexpr std::string_view kGameEffects[] = {
    "BALANCE_BOOSTER_SPARKS", "BURST", "GRINDING_SPARKS", "LANDING_DUST", "MOLASSES_TIME",
};

using GameEffect = CodeName<kGameEffects>;

/// Under the art folder's "worlds/common/": an info spot's sparkle, and a pickup's hint unless its object names
/// another.
inline constexpr std::string_view kInfoSpotEmitterFile = "infospot_particles.dff";
inline constexpr std::string_view kPickupEmitterFile = "generic_pickup_hint.dff";
inline constexpr std::string_view kGameEmitterFiles[] = {kInfoSpotEmitterFile, kPickupEmitterFile};

/// The path of an emitter file of the common folder, under the art folder, as `LoadEffect` takes it.
std::string GetCommonEmitterPath(std::string_view file);

/// Each effect of the table is an "event" of "particles.xml" in `folder`, and each emitter file of the code is there.
/// One that is not is a fatal error that names the file that lacks it and the code's name.
void CheckEffectNames(const std::string& folder);

}  // namespace zb_skateboarding
