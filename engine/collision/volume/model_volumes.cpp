/*
 * Lets drawn models take part in collision: an atomic as its world bounding sphere, a clump as a
 * sphere for its position and as real triangles in CollideWithGeometry. Both read their current
 * place from the model on demand and store an earlier one when UpdateTransform runs, which their
 * setters also call. The clump test gathers triangles in the shared workspace, wraps them in its
 * own scratch sequence and hands that to the other volume to sweep.
 */
#include "engine/collision/volume/model_volumes.h"

#include "engine/collision/workspace.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/query/queries.h"

namespace ormo {
namespace {

constexpr Color kDebugDarkBlue{0, 0, 0.8f, 1};

}  // namespace

CCollAtomic::CCollAtomic(Workspace workspace, IAtomic* atomic)
    : CCollisionVolume(std::move(workspace), kDebugDarkBlue) {
    CCollAtomic::SetAtomic(atomic);
}

void CCollAtomic::SetAtomic(IAtomic* atomic) {
    m_atomic = atomic ? atomic->GetRwAtomic() : nullptr;
    // The previous centre starts out equal to the current one, so the first sweep does not begin
    // at the old atomic.
    UpdateTransform();
}

CTSphere CCollAtomic::GetSphere() const {
    // The shared pointer keeps the atomic alive while its sphere is read.
    const std::shared_ptr<kit::CAtomic> atomic = m_atomic.lock();
    if (!atomic) return {};
    const kit::Sphere sphere = atomic->GetWorldBoundingSphere();
    return {FromKit(sphere.centre), sphere.radius};
}

void CCollAtomic::DrawDebug(IRenderUtilityMgr* drawing) const {
    drawing->SetColor(GetDebugColour());
    drawing->DrawSphere(GetPosition(), GetBoundingRadius());
}

CCollClump::CCollClump(Workspace workspace, IClump* clump)
    : CCollisionVolume(std::move(workspace), kDebugGrey), m_triangles(CreateObject<CCollTriangleSeq>()) {
    CCollClump::SetClump(clump);
}

void CCollClump::SetClump(IClump* clump) {
    m_clump = clump;
    const OrmoPtr<ISphere> bounds = clump ? clump->GetLocalBoundingSphere() : nullptr;
    m_vCentre = bounds ? bounds->GetCentre() : CVector3();
    m_fRadius = bounds ? bounds->GetRadius() : 0;
    UpdateTransform();

    if (const kit::CClump* model = GetKitClump()) {
        for (const auto& atomic : model->GetAtomics()) {
            // Prepares the trees when the clump is set, ahead of the queries in
            // CollideWithGeometry.
            if (atomic->GetGeometry()) kit::EnsureTriangleTree(*atomic->GetGeometry());
        }
    }
}

kit::CClump* CCollClump::GetKitClump() const {
    const OrmoPtr<IDff> model = m_clump ? m_clump->GetDff() : nullptr;
    return model ? model->GetClump().get() : nullptr;
}

CVector3 CCollClump::GetPosition() const {
    const OrmoPtr<IFrame> frame = m_clump ? m_clump->GetFrame() : nullptr;
    // The centre is added unrotated and unscaled: a frame at (10, 0, 0) and a centre of (0, 2, 0)
    // give (10, 2, 0).
    return frame ? frame->GetWorldMatrix().GetPos() + m_vCentre : m_vCentre;
}

void CCollClump::UpdateTransform() {
    const OrmoPtr<IFrame> frame = m_clump ? m_clump->GetFrame() : nullptr;
    if (frame) m_vStoredOrigin = (m_clump->GetAnimationData() ? frame->GetWorldMatrix() : frame->GetMatrix()).GetPos();
}

void CCollClump::DrawDebug(IRenderUtilityMgr* drawing) const {
    drawing->DrawSphere(GetPosition(), m_fRadius);
}

OrmoPtr<ICollData> CCollClump::CollideWithGeometry(const ICollisionVolume* other) const {
    const kit::CClump* model = GetKitClump();
    if (!other || !model) return nullptr;

    CCollisionWorkspace& workspace = GetWorkspace();
    const kit::Query query = GetSweptBounds(*other);
    // Cleared once, before the loop, because the list is shared through the workspace and the hits
    // of the clump's atomics add up in it.
    workspace.foundTriangles.clear();
    for (const auto& atomic : model->GetAtomics()) {
        if (!atomic->GetGeometry()) continue;
        // An atomic without a frame of its own is placed by the clump's frame.
        const kit::Matrix placement =
            atomic->GetFrame() ? atomic->GetWorldMatrix() : ToKit(m_clump->GetFrame()->GetWorldMatrix());
        kit::FindTriangles(*atomic->GetGeometry(), placement, query, workspace.foundTriangles);
    }

    for (const kit::TriangleHit& hit : workspace.foundTriangles) m_triangles->Append(workspace.NewTriangle(hit, false));
    OrmoPtr<ICollData> contact = other->CollideTriangles(m_triangles);
    // The sequence is reused, so a triangle left in it would be swept again by the next test.
    m_triangles->Resize(0);
    return contact;
}

}  // namespace ormo
