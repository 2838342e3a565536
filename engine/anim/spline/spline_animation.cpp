/*
 * Turns an animation's time into a frame on its spline. The frame is evaluated when asked for and
 * kept until the next Update or SetData.
 */
#include "engine/anim/spline/spline_animation.h"

namespace ormo {

void CSplineAnimation::Update(float seconds) {
    CAnimationImpl::Update(seconds);
    m_bMatrixValid = false;
}

void CSplineAnimation::SetData(IAnimationData* data) {
    CAnimationImpl::SetData(data);
    m_pSpline = QueryPtr<ISpline>(data);
    m_bMatrixValid = false;
}

const CMatrix& CSplineAnimation::GetMatrix() {
    // Running past the end starts again at 0, and the overshoot is dropped.
    if (GetTime() > GetDuration()) SetTime(0);
    if (!m_bMatrixValid && m_pSpline) m_pSpline->EvaluateFrame(GetTime(), m_matrix);
    m_bMatrixValid = true;
    return m_matrix;
}

bool CSplineAnimation::GetSplineFlag() const {
    return m_pSpline && m_pSpline->HasOrientationKeys();
}

}  // namespace ormo
