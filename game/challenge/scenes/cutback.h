/// "cut_cutback_...": a cut that plays only after a challenge's first win. The character celebrates, the skater is held
/// still, and the jump button skips it. Its camera has no time limit.
#pragma once

#include "game/challenge/scenes/cut.h"

namespace zb_skateboarding {

class CCutback : public CCut {
public:
    ~CCutback() override;

    void SetActive(bool on) override;
    void Update(float seconds) override;
    [[nodiscard]] bool IsSkipped() const override { return m_skipRequested; }

private:
    void TakeControl();
    void ReleaseControl();
    int32_t OnSkip(ActionId action, const ActionArgs& args);

    CInputHold m_skipInput{"CCutback"};
    bool m_playing = false;
    bool m_skipRequested = false;
};

}  // namespace zb_skateboarding
