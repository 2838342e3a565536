/*
 * Draws a game object's components and children, plainly or mirrored. Render covers both and
 * settles their order, while RenderComponents and RenderMirrored leave the children out.
 * RenderMirrored wraps RenderComponents: it changes the frame, the model's level of detail and the
 * shared cull mode first, and puts them back afterwards. It finds that model through GetClump.
 */
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/component/component_roles.h"
#include "engine/scene/object/game_object.h"
#include "platform/kit/render_state.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr CVector3 kFlipY{1, -1, 1};

/// Such a level is drawn after the objects that stand in it.
bool IsPlainWorld(IComponent& component) {
    if (component.GetType() != kComponentWorld) return false;
    const auto* level = component.QueryInterface<ILevelSource>();
    const OrmoPtr<IWorld> world = level ? level->GetWorld() : nullptr;
    // A level without a world doesn't count, and neither does a world at another level of detail;
    // both draw like ordinary components.
    return world && world->GetLOD() == kWorldLodNormal;
}

}  // namespace

void CGameObject::Render(ICamera* camera) {
    // Drawing may drop the last outside reference to this object, and the code below still reads
    // its members.
    const OrmoPtr<IObject> keepAlive(this);
    bool childrenDrawn = false;
    for (const auto& component : *m_components) {
        if (IsPlainWorld(*component)) {
            // With the components graphic and plain world, the order is graphic, children, world.
            // Without such a world the children come last.
            RenderChildren(camera);
            childrenDrawn = true;
        }
        // The flag hides the components alone; the children are drawn either way.
        if (m_bVisible) component->Render(camera);
    }
    if (!childrenDrawn) RenderChildren(camera);
}

void CGameObject::RenderChildren(ICamera* camera) {
    // The local reference keeps the sequence alive if SetChildren replaces it while a child draws.
    for (const auto children = m_children; const auto& child : *children) child->Render(camera);
}

void CGameObject::RenderComponents(ICamera* camera) {
    ORMO_CHECK_MAIN_THREAD();
    if (!m_bVisible) return;
    for (const auto& component : *m_components) component->Render(camera);
}

void CGameObject::RenderMirrored(ICamera* camera) {
    if (!m_bVisible) return;
    m_frame->Scale(kFlipY, kCombineAfter);
    const OrmoPtr<IClump> model = GetClump();
    const bool autoLod = model && model->GetAutoLod();
    if (model) {
        model->SetFixedLod(m_iMirrorLOD);
        model->UpdateSkeletonAndLinks();
    }

    // The reflection turns every triangle's winding round.
    const kit::Cull cull = std::exchange(kit::GetRenderState().cull, kit::Cull::kFront);
    RenderComponents(camera);
    // The cull mode is shared by all drawing, so leaving it changed would turn the culling round
    // for whatever is drawn next.
    kit::GetRenderState().cull = cull;

    // Scaling by -1 twice gives 1, so the same call undoes the flip: y = 3 went to -3 and comes
    // back to 3.
    m_frame->Scale(kFlipY, kCombineAfter);
    if (model) {
        model->SetAutoLod(autoLod);
        model->UpdateSkeletonAndLinks();
    }
}

void CGameObject::SetTextPixelSnap(bool snap) {
    if (const auto caption = QueryPtr<ICaptionSource>(GetComponent(kComponentGuiElement))) caption->SetPixelSnap(snap);
}

OrmoPtr<IClump> CGameObject::GetClump() const {
    // A graphic drawn as a model comes before an effect.
    for (const ComponentKind kind : {kComponentGraphic, kComponentEmitter}) {
        const auto source = QueryPtr<IModelSource>(FindStoredComponent(kind));
        // A graphic that shows no model doesn't end the search; the emitter is asked next.
        if (source && source->ShowsModel()) return source->GetShownModel();
    }
    return nullptr;
}

}  // namespace ormo
