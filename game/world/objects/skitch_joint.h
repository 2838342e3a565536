/// Carries a collision volume on one skeleton node of a model.
#pragma once

#include "engine/core/math/matrix.h"
#include "game/physics/rider.h"

namespace zb_skateboarding {

class CSkitchJoint : public ISkitchJoint {
public:
    ~CSkitchJoint() override;

    /// False, changing nothing, when the game object has no model or the model no such node.
    [[nodiscard]] bool Init(int32_t node, IGameObject& gameObject, ICollisionVolume& volume);
    /// Once a frame: the volume's present place becomes the start of its motion, and the node's the end.
    void Refresh();

    const CMatrix& GetMatrix() const override { return m_mMatrix; }
    OrmoPtr<ICollisionVolume> GetVolume() const override { return m_pVolume; }

private:
    static const CMatrix* FindNodeMatrix(IClump& model, int32_t node);

    int32_t m_iNode = 0;
    CMatrix m_mMatrix;  ///< The volume points at it.
    OrmoPtr<IClump> m_pModel;
    OrmoPtr<ICollisionVolume> m_pVolume;
};

}  // namespace zb_skateboarding
