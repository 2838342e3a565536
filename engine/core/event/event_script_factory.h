/// How the event manager makes event scripts and their players: a table that the scene, which has the classes, fills
/// at start-up through RegisterEngineKinds (kind_table.h). Asking the event manager for either before the scene has
/// filled the table it was made on is a broken contract. Main thread only.
#pragma once

#include <string_view>

#include "engine/core/event/ievent_script_player.h"
#include "engine/core/object/iresource.h"

namespace ormo {

struct EventScriptFactory {
    /// An empty event script of that name, as the resource that a player plays.
    OrmoPtr<IResource> (*createScript)(std::string_view name) = nullptr;
    OrmoPtr<IEventScriptPlayer> (*createPlayer)(IObject* owner) = nullptr;
};

/// The engine's table. From the first call on it can no longer be filled.
const EventScriptFactory& GetEventScriptFactory();
/// The engine's table, for RegisterEngineKinds to fill; a broken contract once it has been read.
EventScriptFactory& GetEventScriptFactoryToFill();

}  // namespace ormo
