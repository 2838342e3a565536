#include "engine/scene/component/component_factory.h"

#include <algorithm>

#include "engine/components/anim/animation_component.h"
#include "engine/components/anim/expression_component.h"
#include "engine/components/audio/sfx_component.h"
#include "engine/components/render/camera_component.h"
#include "engine/components/render/emitter_component.h"
#include "engine/components/render/graphic_component.h"
#include "engine/components/render/sky_component.h"
#include "engine/components/render/terrain_component.h"
#include "engine/components/render/world_component.h"
#include "engine/components/text/font_component.h"
#include "engine/gui/gui_element_component.h"
#include "engine/gui/menu_component.h"
#include "engine/gui/menu_transition_component.h"
#include "engine/scene/component/collision_component.h"
#include "engine/scene/component/script_component.h"
#include "engine/scene/component/spline_component.h"
#include "engine/scene/component/variables_component.h"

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

// clang-format off
constexpr KindRow kKinds[] = {
    Row<CWorldComponent>(),
    Row<CGraphicComponent>(),
    Row<CCameraComponent>(),
    Row<CGuiElementComponent>(),
    Row<CAnimationComponent>(),
    Row<CSkyComponent>(),
    Row<CTerrainComponent>(),
    Row<CScriptComponent>(),
    Row<CFontComponent>(),
    Row<CMenuComponent>(),
    Row<CVariablesComponent>(),
    Row<CSfxComponent>(),
    Row<CCollisionComponent>(),
    Row<CEmitterComponent>(),
    Row<CSplineComponent>(),
    Row<CMenuTransitionComponent>(),
    Row<CExpressionComponent>(),
};
// clang-format on

}  // namespace

OrmoPtr<IComponent> CComponentFactory::CreateComponent(ComponentKind kind, IGameObject* owner, bool detached) {
    const auto* row = std::ranges::find(kKinds, kind, &KindRow::kind);
    if (row == std::end(kKinds)) return nullptr;
    const OrmoPtr<IComponent> component = row->create();
    return component && component->Init(owner, detached) ? component : nullptr;
}

}  // namespace ormo
