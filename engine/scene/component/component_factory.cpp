/*
 * Turns a component kind into an initialised component through one shared table of maker
 * functions. Registration fills the table through GetComponentKindsToFill before GetComponentKinds
 * first reads it, and a factory then looks each kind up by index.
 */
#include "engine/scene/component/component_factory.h"

#include <tuple>

#include "engine/core/system/kind_table.h"
#include "engine/scene/component/collision_component.h"
#include "engine/scene/component/script_component.h"
#include "engine/scene/component/spline_component.h"
#include "engine/scene/component/variables_component.h"

namespace ormo {
namespace {

// Being a local static, the table is built on first use, whichever of the two accessors comes
// first.
CKindTable<ComponentKinds>& GetTable() {
    static CKindTable<ComponentKinds> table("the table of component kinds");
    return table;
}

bool IsTableKind(ComponentKind kind) {
    // The size test bars the built-in kinds; a smaller number that has no name is refused too.
    return kind < std::tuple_size_v<ComponentKinds> && !GetComponentKindName(kind).empty();
}

}  // namespace

const ComponentKinds& GetComponentKinds() {
    return GetTable().Read();
}

ComponentKinds& GetComponentKindsToFill() {
    return GetTable().Fill();
}

OrmoPtr<IComponent> CComponentFactory::CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) {
    if (!IsTableKind(kind)) return nullptr;
    const ComponentMaker make = m_kinds[kind];
    ORMO_CHECK_MSG(make, "no maker of the component kind %s was registered", GetComponentKindName(kind).data());
    // Should the check above let execution go on, the result is null rather than a call through a
    // null pointer.
    if (!make) return nullptr;
    const OrmoPtr<IComponent> component = make();
    return component && component->Init(owner, detached) ? component : nullptr;
}

void RegisterComponentKind(ComponentKinds& kinds, ComponentKind kind, ComponentMaker make) {
    ORMO_CHECK(make);
    if (IsTableKind(kind)) FillEntry(kinds[kind], make, GetComponentKindName(kind).data());
}

void RegisterSceneComponentKinds(ComponentKinds& kinds) {
    RegisterComponentKind<CScriptComponent>(kinds);
    RegisterComponentKind<CVariablesComponent>(kinds);
    RegisterComponentKind<CCollisionComponent>(kinds);
    RegisterComponentKind<CSplineComponent>(kinds);
}

}  // namespace ormo
