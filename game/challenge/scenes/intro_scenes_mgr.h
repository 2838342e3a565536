/// "level_intro": plays as a level starts, with the level's texts in place of the HUD. The jump button skips it, and it
/// is where cheats are entered. Its end posts LEVEL_EVENT_WELCOME.
#pragma once

#include "game/challenge/scenes/cut_scenes_mgr.h"

namespace zb_skateboarding {

class CIntroScenesMgr : public CCutScenesMgr {
public:
    ObjectType GetType() const override { return kTypeIntroScenes; }
    void SetActive(bool on) override;

private:
    void Begin();
    void Finish();
    void ShowIntroTexts(bool on) const;
    int32_t OnSkip(ActionId action, const ActionArgs& args);
    int32_t OnCheatAction(ActionId action, const ActionArgs& args);

    CInputHold m_input{"CIntroScenesMgr"};
};

}  // namespace zb_skateboarding
