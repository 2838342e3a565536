/// The clock that rides a spline.
#pragma once

#include "engine/anim/animation_impl.h"
#include "engine/render/animation/ispline.h"

namespace ormo {

class CSplineAnimation : public CAnimationImpl, public virtual ISplineAnimation {
public:
    void Update(float seconds) override;
    void SetData(IAnimationData* data) override;
    const CMatrix& GetMatrix() override;
    [[nodiscard]] bool GetSplineFlag() const override;

private:
    ISpline* m_pSpline = nullptr;  ///< The data, when it is a spline.
    bool m_bMatrixValid = false;
    CMatrix m_matrix;
};

}  // namespace ormo
