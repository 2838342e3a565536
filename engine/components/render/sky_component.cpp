/*
 * Wraps a sky of the render layer as a scene component. The constructor makes the sky, and
 * drawing, animation, bounds and clip distances are forwarded to it, so the component itself keeps
 * just the path of the graphic. Init reports failure without a sky or a resource manager, and the
 * forwarding methods rely on the sky being there. A new graphic goes from the path through the
 * resource manager into the sky, with the placement carried over.
 */
#include "engine/components/render/sky_component.h"

#include "engine/core/system/log.h"
#include "engine/render/core/core.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/isky.h"
#include "engine/render/model/idff.h"
#include "engine/resource/resource_manager.h"

namespace ormo {

// The sky holds the clip distances, which can be set before Init.
CSkyComponent::CSkyComponent() : m_sky(GetSystemPtr<CCore>()->CreateSky()) {}

void CSkyComponent::DeclareProperties(CPropertyDeclarer<CSkyComponent>& table) {
    using C = CSkyComponent;
    table.Add<float>("nearClip", &C::GetNearClip, &C::SetNearClip);
    table.Add<float>("farClip", &C::GetFarClip, &C::SetFarClip);
    table.Add<std::string>("resourcePath", &C::GetResourcePath, &C::LoadSkyGraphic);
}

bool CSkyComponent::Init(IGameObject* owner, bool detached) {
    return CGameComponent::Init(owner, detached) && m_sky && GetSystemPtr<CResourceManager>();
}

OrmoPtr<IFrame> CSkyComponent::GetFrame() {
    return m_sky->GetFrame();
}

OrmoPtr<IBox> CSkyComponent::GetBoundingBox(uint32_t mode) {
    return m_sky->GetBoundingBox(mode);
}

bool CSkyComponent::ContainsObject(uint32_t identity) {
    return HasAtomic(m_sky->GetAtomics(), identity);
}

void CSkyComponent::Render(ICamera* camera) {
    m_sky->Render(camera);
}

void CSkyComponent::Update(float seconds) {
    m_sky->Advance(seconds);
}

void CSkyComponent::LoadSkyGraphic(std::string_view path) {
    m_strResourcePath = path;
    // An empty path skips the resource manager and yields a null model without an error, which is
    // how a graphic is taken away.
    const OrmoPtr<IDff> model =
        path.empty() ? nullptr : GetSystemPtr<CResourceManager>()->LoadAs<IDff>(m_strResourcePath);
    // A failed load does not return early: the null model still goes to SetDff below, while the
    // stored path keeps naming the requested file.
    if (!model && !path.empty()) LogError("Unable to load sky graphic file '%s'!\n", m_strResourcePath.c_str());

    // Copied by value before SetDff, because the sky may have a different frame, or none,
    // afterwards. The frame is therefore asked for again before the matrix is written back.
    const CMatrix placement = GetFrame() ? GetFrame()->GetMatrix() : CMatrix();
    m_sky->SetDff(model);
    if (const OrmoPtr<IFrame> frame = GetFrame()) frame->SetMatrix(placement);
}

void CSkyComponent::SetNearClip(float distance) {
    m_sky->SetNearClip(distance);
}

float CSkyComponent::GetNearClip() const {
    return m_sky->GetNearClip();
}

void CSkyComponent::SetFarClip(float distance) {
    m_sky->SetFarClip(distance);
}

float CSkyComponent::GetFarClip() const {
    return m_sky->GetFarClip();
}

}  // namespace ormo
