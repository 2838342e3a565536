/*
 * Saves the duration behind the base class's state. States are read from the end, so ReadState
 * takes the duration first and leaves the rest to the base.
 */
#include "engine/anim/float_animation.h"

#include "engine/core/io/byte_writer.h"

namespace ormo {

void CFloatAnimation::WriteState(CByteWriter& writer) const {
    CAnimationImpl::WriteState(writer);
    writer.WriteFloat(m_fDuration);
}

bool CFloatAnimation::ReadState(CAnimStateReader& state) {
    CByteReader record = state.Take(sizeof(float));
    const float duration = record.ReadFloat();
    if (!record.IsOk()) return false;
    // A pass that doesn't apply still consumes and checks the bytes but leaves the duration alone.
    if (state.IsApplying()) m_fDuration = duration;
    return CAnimationImpl::ReadState(state);
}

}  // namespace ormo
