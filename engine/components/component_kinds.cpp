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

void RegisterSubsystemComponentKinds() {
    RegisterComponentKind<CWorldComponent>();
    RegisterComponentKind<CGraphicComponent>();
    RegisterComponentKind<CCameraComponent>();
    RegisterComponentKind<CAnimationComponent>();
    RegisterComponentKind<CSkyComponent>();
    RegisterComponentKind<CTerrainComponent>();
    RegisterComponentKind<CFontComponent>();
    RegisterComponentKind<CSfxComponent>();
    RegisterComponentKind<CEmitterComponent>();
    RegisterComponentKind<CExpressionComponent>();
}

}  // namespace ormo
