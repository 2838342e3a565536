/*
 * Turns the names that level objects hold in their variables into the game's ids, and stops at a
 * name that has none. The lookups share one path: each asks a name table, and a miss goes through
 * RefuseName, which words the problem, to RefuseLevelObject, which adds the level and the object.
 * Neither returns, so a caller that gets an id back can use it unchecked.
 */
#include "game/world/named_variables.h"

#include <optional>
#include <string>

#include "engine/core/io/text.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/data/name_tables.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/options/menu_options.h"

namespace zb_skateboarding {
namespace {

[[noreturn]] void RefuseName(const IGameObject& object, std::string_view variable, std::string_view name,
                             const char* kind) {
    // The formatted text is a temporary that lives until this call ends, so the view of it stays
    // valid throughout.
    RefuseLevelObject(object, Format("names in \"%.*s\" the %s \"%.*s\", which the game doesn't have.",
                                     static_cast<int>(variable.size()), variable.data(), kind,
                                     static_cast<int>(name.size()), name.data()));
}

}  // namespace

void RefuseLevelObject(const IGameObject& object, std::string_view problem) {
    const std::string_view level = MenuOptions().GetCurrentLevelName();
    FatalError("The level \"%.*s\": its object \"%s\" %.*s", static_cast<int>(level.size()), level.data(),
               object.GetName().c_str(), static_cast<int>(problem.size()), problem.data());
}

int32_t GetNamedIdOf(const IGameObject& object, std::string_view variable, std::string_view name) {
    const std::optional<int32_t> id = FindNamedId(name);
    // RefuseName doesn't return, so the dereference below has a value.
    if (!id) RefuseName(object, variable, name, "trick or animation");
    return *id;
}

int32_t GetOrderOf(const IGameObject& object, std::string_view variable, std::string_view name, int32_t fallback) {
    // Comes before the lookup, so an empty text means the fallback and is not refused as an
    // unknown name.
    if (name.empty()) return fallback;
    const std::optional<int32_t> order = FindNamedId(name);
    // The same table also holds tricks and animations, so a name that is found must still prove to
    // be one of the three orders.
    if (!order || (*order != INORDER && *order != ANY_ORDER && *order != RANDOM_ORDER))
        RefuseName(object, variable, name, "order");
    return *order;
}

ActionId GetActionOf(const IGameObject& object, std::string_view variable, std::string_view name) {
    const std::optional<ActionId> action = FindActionId(name);
    if (!action) RefuseName(object, variable, name, "action");
    return *action;
}

}  // namespace zb_skateboarding
