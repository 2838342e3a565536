#include "game/world/objects/skitch_joint.h"

#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/object/igame_object.h"

namespace zb_skateboarding {

CSkitchJoint::~CSkitchJoint() {
    if (m_pVolume) m_pVolume->SetFrame(nullptr);
}

bool CSkitchJoint::Init(int32_t node, IGameObject& gameObject, ICollisionVolume& volume) {
    const OrmoPtr<IClump> model = gameObject.GetClump();
    if (!model) return false;
    model->UpdateSkeleton();  // it may not have been advanced yet
    const CMatrix* matrix = FindNodeMatrix(*model, node);
    if (!matrix) return false;

    m_pModel = model;
    m_iNode = node;
    m_pVolume = &volume;
    m_mMatrix = *matrix;
    volume.SetFrame(&m_mMatrix);
    return true;
}

void CSkitchJoint::Refresh() {
    if (!m_pVolume) return;
    m_pVolume->UpdateTransform();
    if (const CMatrix* matrix = FindNodeMatrix(*m_pModel, m_iNode)) m_mMatrix = *matrix;
}

const CMatrix* CSkitchJoint::FindNodeMatrix(IClump& model, int32_t node) {
    if (model.GetSkeleton()) return model.GetNodeMatrix(node);
    // A plain frame's place is only worked out on request, and out of sight nobody else asks.
    const OrmoPtr<IFrame> frame = model.GetNodeFrame(node);
    return frame ? &frame->GetWorldMatrix() : nullptr;
}

}  // namespace zb_skateboarding
