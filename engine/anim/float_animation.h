/// The ramp that times a cross-fade.
#pragma once

#include "engine/anim/animation_impl.h"

namespace ormo {

// Expresses the elapsed time as a fraction of a set duration, which the transition mixer uses as
// its blend weight.
class CFloatAnimation : public CAnimationImpl, public virtual IFloatAnimation {
public:
    // With a duration of 2 seconds, a time of 0.5 gives 0.25. A zero duration gives 0 instead of a
    // division by zero.
    float GetValue() const override { return m_fDuration != 0 ? GetTime() / m_fDuration : 0; }
    void SetExtra(float extra) override { m_fExtra = extra; }
    float GetExtra() const override { return m_fExtra; }
    void SetDuration(float seconds) override { m_fDuration = seconds; }
    float GetDuration() const override { return m_fDuration; }

    void WriteState(CByteWriter& writer) const override;
    [[nodiscard]] bool ReadState(CAnimStateReader& state) override;

private:
    float m_fExtra = 0;
    float m_fDuration = 0;
};

}  // namespace ormo
