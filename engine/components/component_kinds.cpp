/*
 * Enters ten concrete component classes in the caller's table, one template call for each. The
 * calls need the complete classes, which is why all their headers are included here and not in the
 * header that callers use.
 */
#include "engine/components/component_kinds.h"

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
#include "engine/scene/component/component_factory.h"

namespace ormo {

// Keeps no state of its own. A new component class needs its header above and a line here, or this
// function leaves it out of the table.
void RegisterSubsystemComponentKinds(ComponentKinds& kinds) {
    RegisterComponentKind<CWorldComponent>(kinds);
    RegisterComponentKind<CGraphicComponent>(kinds);
    RegisterComponentKind<CCameraComponent>(kinds);
    RegisterComponentKind<CAnimationComponent>(kinds);
    RegisterComponentKind<CSkyComponent>(kinds);
    RegisterComponentKind<CTerrainComponent>(kinds);
    RegisterComponentKind<CFontComponent>(kinds);
    RegisterComponentKind<CSfxComponent>(kinds);
    RegisterComponentKind<CEmitterComponent>(kinds);
    RegisterComponentKind<CExpressionComponent>(kinds);
}

}  // namespace ormo
