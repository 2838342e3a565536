/// Creates components by kind. The object warehouse owns the one factory.
///
/// The factory makes the kinds entered in one table of makers. The scene cannot see most component classes, which
/// live above it, so each folder that holds kinds enters its own at start-up, when RegisterEngineKinds calls that
/// folder's Register...ComponentKinds. A kind that no folder entered is made like a number that is no kind: not at all.
#pragma once

#include "engine/core/object/object.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class IComponentFactory : public virtual IObject {
public:
    /// Null for a number that is no kind, for one that is not registered, for the built-in kinds, and when the
    /// component refuses its Init.
    virtual OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) = 0;
};

class CComponentFactory : public virtual IComponentFactory {
public:
    OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) override;
};

/// Makes a new, uninitialised component of its kind.
using ComponentMaker = OrmoPtr<IComponent> (*)();

/// Enters the maker of `kind` in the table, in place of any earlier one; null takes the kind out. A number that is no
/// kind, and a built-in kind, is ignored. Start-up only: the table is not locked.
void RegisterComponentKind(ComponentKind kind, ComponentMaker make);

/// Enters the class C, a component with `static constexpr ComponentKind kKind`.
template <class C>
void RegisterComponentKind() {
    RegisterComponentKind(C::kKind, []() -> OrmoPtr<IComponent> { return CreateObject<C>(); });
}

/// The scene's own kinds: collision, script, spline and variables.
void RegisterSceneComponentKinds();

}  // namespace ormo
