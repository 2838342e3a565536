/*
 * Ends the game with a fatal error that puts the current level's name and the object's own name in
 * front of the caller's problem text.
 */
#include "game/world/level_object_refusal.h"

#include "engine/scene/object/igame_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {

void RefuseLevelObject(const IGameObject& object, std::string_view problem) {
    const std::string_view level = MenuOptions().GetCurrentLevelName();
    // A string_view need not end in a null, so the format takes a length and a pointer for each.
    FatalError("The level \"%.*s\": its object \"%s\" %.*s", static_cast<int>(level.size()), level.data(),
               object.GetName().c_str(), static_cast<int>(problem.size()), problem.data());
}

}  // namespace zb_skateboarding
