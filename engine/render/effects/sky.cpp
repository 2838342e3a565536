#include "engine/render/effects/sky.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/core/bounds.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/icamera.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/idff.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/render_state.h"

namespace ormo {
namespace {

constexpr float kStraightDown = std::numbers::pi_v<float> / 2;
/// Added to the deepest angle at which the sky can show, before the dome is cut there.
constexpr float kCutMargin = 2 * std::numbers::pi_v<float> / 180;

/// The farthest of the clump's vertices from its origin, in its own space.
float MeasureRadius(const kit::CClump& clump) {
    const kit::Matrix fromWorld = kit::Inverse(clump.GetWorldMatrix());
    float radius = 0;
    for (const auto& atomic : clump.GetAtomics()) {
        const kit::CGeometry* geometry = atomic->GetGeometry().get();
        if (!geometry) continue;
        const kit::Matrix placement = kit::Concat(atomic->GetWorldMatrix(), fromWorld);
        for (const kit::Vec3& vertex : geometry->GetPositions())
            radius = std::max(radius, glm::length(kit::TransformPoint(vertex, placement)));
    }
    return radius;
}

/// How much a matrix stretches a length at the most.
float GetLargestScale(const CMatrix& matrix) {
    return std::max({matrix.GetRight().Length(), matrix.GetUp().Length(), matrix.GetAt().Length()});
}

}  // namespace

float FindDeepestSkyShown(const SkyOutlook& outlook) {
    // Written so that a NaN also gives straight down.
    if (!(outlook.eyeHeight > 0 && outlook.groundEdge > 0 && outlook.farClip > 0)) return kStraightDown;
    // A ray at the angle a below the horizon meets the lowest ground eyeHeight / tan a out, and eyeHeight / sin a
    // away, which is no nearer along the view than the far clip. Nearer ground, and all above it, hides the sky.
    const float pastFarClip = std::asin(std::min(outlook.eyeHeight / outlook.farClip, 1.0f));
    const float pastEdge = std::atan2(outlook.eyeHeight, outlook.groundEdge);
    return std::max(pastFarClip, pastEdge);
}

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
    m_fRadius = clump ? MeasureRadius(*clump) : 0;
    if (!m_frame) return;
    for (const auto& atomic : clump->GetAtomics()) m_atomics->Append(CAtomic::Wrap(atomic));
}

OrmoPtr<IBox> CSky::GetBoundingBox(uint32_t flags) {
    return m_frame ? m_bounds.GetBox(m_frame->GetWorldMatrix(), flags) : nullptr;
}

void CSky::Render(ICamera* camera) {
    if (!m_frame || !camera) return;
    // A camera takes its clip distances at the begin of an update. The caller's update is open, so this ends it.
    (void)camera->EndUpdate();
    m_frame->Translate(camera->GetFrame()->GetMatrix().GetPos(), kCombineReplace);
    const std::optional<kit::Vec4> cut = FindCut(*camera);
    const float nearClip = camera->GetNearClip();
    const float farClip = camera->GetFarClip();
    camera->SetNearClip(m_fNearClip);
    camera->SetFarClip(m_fFarClip);
    if (camera->BeginUpdate()) {
        DrawModel(cut);
        (void)camera->EndUpdate();  // Begun just above.
    }
    camera->SetNearClip(nearClip);
    camera->SetFarClip(farClip);
    // The caller's update again; a refusal shows in the caller's own end of it.
    (void)camera->BeginUpdate();
}

std::optional<kit::Vec4> CSky::FindCut(ICamera& camera) const {
    // The world that the camera draws after the sky: its lowest point is the lowest ground, and the ground reaches out
    // to its sides. A world drawn in the far range only, or not at all, leaves the sky to show anywhere.
    const OrmoPtr<IWorld> world = camera.GetWorld();
    if (!world || world->GetLOD() != kWorldLodNormal || camera.IsParallel()) return std::nullopt;
    const OrmoPtr<IBox> bounds = world->GetBounds();
    if (!bounds) return std::nullopt;
    const CVector3 eye = camera.GetFrame()->GetWorldMatrix().GetPos();
    const CVector3& low = bounds->GetMin();
    const CVector3& high = bounds->GetMax();
    const SkyOutlook outlook{.eyeHeight = eye.y - low.y,
                             .groundEdge = std::min({eye.x - low.x, high.x - eye.x, eye.z - low.z, high.z - eye.z}),
                             .farClip = camera.GetFarClip()};
    const float below = FindDeepestSkyShown(outlook) + kCutMargin;
    if (below >= kStraightDown) return std::nullopt;

    // The dome lies in a ball round the eye; where it shows at an angle of less than `below` under the horizon, it is
    // less than the ball's radius times sin(below) under the eye.
    const CMatrix& placement = m_frame->GetWorldMatrix();
    const float radius = m_fRadius * GetLargestScale(placement) + placement.GetPos().Distance(eye);
    return kit::Vec4(0, 1, 0, radius * std::sin(below) - eye.y);
}

void CSky::DrawModel(const std::optional<kit::Vec4>& cut) {
    const kit::CScopedRenderState state;
    state->depthTest = false;
    state->depthWrite = false;
    state->clipPlane = cut;
    if (const auto& clump = m_model->GetClump()) clump->Render();
}

}  // namespace ormo
