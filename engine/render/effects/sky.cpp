#include "engine/render/effects/sky.h"

#include "engine/render/core/frame.h"
#include "engine/render/core/icamera.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/idff.h"
#include "platform/kit/clump.h"
#include "platform/kit/render_state.h"

namespace ormo {

bool CSky::Init() {
    m_atomics = CreateObject<CInterfaceSeqImpl2<IAtomic>>();
    return m_atomics != nullptr;
}

void CSky::SetDff(IDff* model) {
    m_model = model;
    const std::shared_ptr<kit::CClump> clump = model ? model->GetClump() : nullptr;
    m_frame = clump ? CFrame::Wrap(clump->GetFrame()) : nullptr;
    m_atomics->Resize(0);
    m_bounds.SetClump(clump);
    if (!m_frame) return;
    for (const auto& atomic : clump->GetAtomics()) m_atomics->Append(CAtomic::Wrap(atomic));
}

OrmoPtr<IBox> CSky::GetBoundingBox(uint32_t flags) {
    return m_frame ? m_bounds.GetBox(m_frame->GetWorldMatrix(), flags) : nullptr;
}

void CSky::Render(ICamera* camera) {
    if (!m_frame || !camera) return;
    // A camera takes its clip distances at the begin of an update.
    camera->EndUpdate();
    m_frame->Translate(camera->GetFrame()->GetMatrix().GetPos(), kCombineReplace);
    const float nearClip = camera->GetNearClip();
    const float farClip = camera->GetFarClip();
    camera->SetNearClip(m_fNearClip);
    camera->SetFarClip(m_fFarClip);
    if (camera->BeginUpdate()) {
        DrawModel();
        camera->EndUpdate();
    }
    camera->SetNearClip(nearClip);
    camera->SetFarClip(farClip);
    camera->BeginUpdate();
}

void CSky::DrawModel() {
    const kit::CScopedRenderState state;
    state->depthTest = false;
    state->depthWrite = false;
    if (const auto& clump = m_model->GetClump()) clump->Render();
}

}  // namespace ormo
