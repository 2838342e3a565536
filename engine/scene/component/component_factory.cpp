#include "engine/scene/component/component_factory.h"

#include <array>

#include "engine/scene/component/collision_component.h"
#include "engine/scene/component/script_component.h"
#include "engine/scene/component/spline_component.h"
#include "engine/scene/component/variables_component.h"

namespace ormo {
namespace {

/// Indexed by kind. The built-in kinds, which every game object makes for itself, lie beyond it.
using MakerTable = std::array<ComponentMaker, kComponentInfo>;

MakerTable& GetMakers() {
    static constinit MakerTable makers{};
    return makers;
}

bool IsTableKind(ComponentKind kind) {
    return kind < GetMakers().size() && !GetComponentKindName(kind).empty();
}

}  // namespace

OrmoPtr<IComponent> CComponentFactory::CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) {
    const ComponentMaker make = IsTableKind(kind) ? GetMakers()[kind] : nullptr;
    if (!make) return nullptr;
    const OrmoPtr<IComponent> component = make();
    return component && component->Init(owner, detached) ? component : nullptr;
}

void RegisterComponentKind(ComponentKind kind, ComponentMaker make) {
    if (IsTableKind(kind)) GetMakers()[kind] = make;
}

void RegisterSceneComponentKinds() {
    RegisterComponentKind<CScriptComponent>();
    RegisterComponentKind<CVariablesComponent>();
    RegisterComponentKind<CCollisionComponent>();
    RegisterComponentKind<CSplineComponent>();
}

}  // namespace ormo
