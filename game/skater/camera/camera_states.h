/// The ways in which the game camera follows its skater, or a placement of the level.
#pragma once

#include "game/base/framework/state_machine.h"

namespace zb_skateboarding {

class CCamera;

class CCameraStateFactory : public IStateFactory {
public:
    /// The camera owns its factory and its states.
    explicit CCameraStateFactory(CCamera& camera) : m_camera(camera) {}
    OrmoPtr<IState> CreateState(int32_t id) override;

private:
    CCamera& m_camera;
};

}  // namespace zb_skateboarding
