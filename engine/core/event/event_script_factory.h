/// How the event manager makes event scripts and their players. The scene layer, which has the classes, fills it in.
#pragma once

#include <string_view>

#include "engine/core/object/object.h"

namespace ormo {

class IEventScript;
class IEventScriptPlayer;

struct EventScriptFactory {
    OrmoPtr<IEventScript> (*createScript)(std::string_view name) = nullptr;
    OrmoPtr<IEventScriptPlayer> (*createPlayer)(IObject* owner) = nullptr;
};

inline EventScriptFactory& GetEventScriptFactory() {
    static EventScriptFactory factory;
    return factory;
}

}  // namespace ormo
