/// Creates components by kind. The object warehouse owns the one factory, made on the engine's table of kinds.
///
/// The factory makes the kinds entered in a table of makers. The scene cannot see most component classes, which live
/// above it, so each folder that holds kinds enters its own at start-up, when RegisterEngineKinds calls that folder's
/// Register...ComponentKinds on the engine's table (kind_table.h). Every kind has its maker then: asking a factory for
/// a kind that its table lacks is a broken contract naming the kind.
#pragma once

#include <array>

#include "engine/core/object/object.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

/// Makes a new, uninitialised component of its kind.
using ComponentMaker = OrmoPtr<IComponent> (*)();

/// Indexed by kind. The built-in kinds, which every game object makes for itself, lie beyond it.
using ComponentKinds = std::array<ComponentMaker, kComponentInfo>;

/// The engine's table. From the first call on it can no longer be filled.
const ComponentKinds& GetComponentKinds();
/// The engine's table, for RegisterEngineKinds to fill; a broken contract once it has been read.
ComponentKinds& GetComponentKindsToFill();

class IComponentFactory : public virtual IObject {
public:
    /// Null for a number that is no kind, for the built-in kinds, and when the component refuses its Init.
    virtual OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) = 0;
};

class CComponentFactory : public virtual IComponentFactory {
public:
    /// `kinds` must outlive the factory.
    explicit CComponentFactory(const ComponentKinds& kinds = GetComponentKinds()) : m_kinds(kinds) {}

    OrmoPtr<IComponent> CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) override;

private:
    const ComponentKinds& m_kinds;
};

/// Enters the maker of `kind`, which must not be null, in `kinds`. A kind entered twice is a broken contract; a number
/// that is no kind, and a built-in kind, is ignored.
void RegisterComponentKind(ComponentKinds& kinds, ComponentKind kind, ComponentMaker make);

/// Enters the class C, a component with `static constexpr ComponentKind kKind`.
template <class C>
void RegisterComponentKind(ComponentKinds& kinds) {
    RegisterComponentKind(kinds, C::kKind, []() -> OrmoPtr<IComponent> { return CreateObject<C>(); });
}

/// The scene's own kinds: collision, script, spline and variables.
void RegisterSceneComponentKinds(ComponentKinds& kinds);

}  // namespace ormo
