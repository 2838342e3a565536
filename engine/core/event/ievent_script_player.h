/// The player of an event script, a short timed program of script commands and waits that the scene defines. A player
/// runs one script at a time, every command up to the next wait in one update. The event manager makes it
/// (event_script_factory.h). Main thread only.
#pragma once

#include "engine/core/object/iresource.h"

namespace ormo {

/// Its links to owner and context are weak, since they hold the player.
class IEventScriptPlayer : public virtual IObject {
public:
    /// From its first action, at the next update. Anything but an event script leaves the player without one.
    virtual void Play(IObject* script) = 0;
    virtual void Update(float seconds) = 0;
    /// The event script that it plays, as a resource; null when it has none.
    virtual OrmoPtr<IResource> GetScript() const = 0;

    /// The scene in which the commands look for their targets.
    virtual OrmoPtr<IObject> GetOwner() const = 0;
    /// The game object that the commands take for "MYSELF".
    virtual void SetContext(IObject* context) = 0;
    virtual OrmoPtr<IObject> GetContext() const = 0;
};

}  // namespace ormo
