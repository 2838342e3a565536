/*
 * Straightens the spine through a bone modifier and sets the legs' IK targets to the feet of the
 * present pose. Both methods update the node chains before they read node matrices from them. The
 * modifier holds the address of m_mSpine, so UpdateUpright fills that matrix first and applies the
 * modifier last.
 */
#include "game/physics/body/posture_rig.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/system/registry.h"
#include "engine/render/core/core.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/iskeletal_modifier.h"
#include "game/physics/motion.h"

namespace zb_skateboarding {
namespace {

constexpr std::array kFootNodes{4, 9};
constexpr int32_t kLowerSpineNode = 12;
constexpr int32_t kUpperSpineNode = 13;
constexpr float kLeanRate = 2.5f;  // Per second.

}  // namespace

CPostureRig::CPostureRig(IClump& model)
    : m_model(&model),
      m_spineModifier(GetSystemPtr<CCore>()->CreateBoneTransformModifier(kLowerSpineNode, kModifyRotation, &m_mSpine)) {
}

void CPostureRig::UpdateIkTargets() {
    // One attachment for each foot is needed, as both are fetched by index below.
    if (m_model->GetAttachedCount() < kFootNodes.size()) return;
    // Both chains are updated before a target is written, so neither update sees a target from
    // this call.
    for (uint32_t leg = 0; leg < kFootNodes.size(); ++leg)
        m_model->UpdateSkeleton(m_model->GetAttached(leg)->GetNodeChain());
    for (uint32_t leg = 0; leg < kFootNodes.size(); ++leg) {
        const OrmoPtr<IIkModifier> limb = QueryPtr<IIkModifier>(m_model->GetAttached(leg));
        const CMatrix* foot = m_model->GetNodeMatrix(kFootNodes[leg]);
        if (limb && foot) *limb->GetTarget() = *foot;
    }
}

void CPostureRig::UpdateUpright(float seconds, float targetLean, const CVector3& modelUp) {
    // Runs before the early returns, so the easing goes on while the spine is upright. From 0
    // towards 1 in steps of 0.02 seconds, the lean becomes 0.05, then 0.0975.
    m_fLean += (targetLean - m_fLean) * seconds * kLeanRate;

    m_model->UpdateSkeleton(m_spineModifier->GetNodeChain());
    const CMatrix* lower = m_model->GetNodeMatrix(kLowerSpineNode);
    const CMatrix* upper = m_model->GetNodeMatrix(kUpperSpineNode);
    if (!lower || !upper) return;
    const CVector3 spine = Normalized(upper->GetPos() - lower->GetPos());
    // An upright spine has no axis to bend about; the cross product would be zero.
    if (IsWorldUp(spine)) return;

    // No further than the board is tilted, so that a crouch on level ground stays a crouch.
    const CVector3 axis = Cross(kAxisY, spine);
    // The sine is capped at 1 because rounding could push it over, where asin gives no number. A
    // spine tilted 30 degrees with a lean of 0.5 asks for 15 degrees, but a board tilted by 10
    // allows only 10.
    const float bend = std::min(std::asin(std::min(axis.Length(), 1.0f)) * m_fLean, modelUp.AngleTo(kAxisY));
    if (bend <= 0) return;

    m_mSpine = *lower;
    m_mSpine.ResetFourthColumn();
    m_mSpine.MultiplyBy(CMatrix().SetFromQuaternion(CQuaternion::FromAxisAngle(Normalized(axis), bend)));
    // The nodes were found above, so the bend has its bone; a missed frame is only a straight spine.
    (void)m_model->ApplyModifier(m_spineModifier);
}

}  // namespace zb_skateboarding
