/// How the components on a menu's root report to the game.
#pragma once

#include "engine/core/event/event.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

/// Reaches the object's own listeners and, unlike SendToListeners, not those of its descendants.
inline void SendToOwnListeners(IGameObject& object, const Event& event) {
    if (auto* element = object.QueryInterface<CSceneElement>()) element->CSceneElement::SendToListeners(event);
}

}  // namespace ormo
