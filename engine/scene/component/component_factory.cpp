#include "engine/scene/component/component_factory.h"

#include <algorithm>

#include "engine/gui/gui_element_component.h"
#include "engine/gui/menu_component.h"
#include "engine/gui/menu_transition_component.h"
#include "engine/anim/components/animation_component.h"
#include "engine/anim/components/expression_component.h"
#include "engine/render/components/emitter_component.h"
#include "engine/render/components/camera_component.h"
#include "engine/render/components/graphic_component.h"
#include "engine/render/components/world_component.h"
#include "engine/render/components/sky_component.h"
#include "engine/scene/component/variables_component.h"
#include "engine/text/font_component.h"

namespace ormo {
namespace {

struct KindRow {
    ComponentKind kind;
    OrmoPtr<IComponent> (*create)();
};

template <class C>
constexpr KindRow Row() {
    return {C::kKind, []() -> OrmoPtr<IComponent> { return CreateObject<C>(); }};
}

constexpr KindRow kKinds[] = {
    Row<CAnimationComponent>(),
    Row<CExpressionComponent>(),
    Row<CWorldComponent>(),
    Row<CGraphicComponent>(),
    Row<CCameraComponent>(),
    Row<CSkyComponent>(),  Row<CEmitterComponent>(),        Row<CFontComponent>(),      Row<CGuiElementComponent>(),
    Row<CMenuComponent>(), Row<CMenuTransitionComponent>(), Row<CVariablesComponent>(),
};

}  // namespace

OrmoPtr<IComponent> CComponentFactory::CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) {
    const auto* row = std::ranges::find(kKinds, kind, &KindRow::kind);
    if (row == std::end(kKinds)) return nullptr;
    const OrmoPtr<IComponent> component = row->create();
    return component && component->Init(owner, detached) ? component : nullptr;
}

}  // namespace ormo
