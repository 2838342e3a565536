/*
 * Makes the application's states by id, and holds the two that need no file of their own. The menu
 * state sets up cursor, sound and music as it is entered, then updates and draws the menus each
 * frame. The quit state does nothing.
 */
#include "game/app/state/app_states.h"

#include "engine/render/device/irender_target.h"
#include "game/app/skateboarding_app.h"
#include "game/app/state/game_state.h"
#include "game/app/state/movie_state.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/menu/menu_app.h"
#include "game/menu/menu_manager.h"

namespace zb_skateboarding {
namespace {

class CAppStateMenu : public IState {
public:
    bool Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) override {
        CSkateboardingApp& app = App();
        app.GetRenderTarget()->ShowCursor(true);
        app.Get<CSoundManager>().PushSoundSystemState(kSoundStateMenus);
        app.Get<CMusicManager>().SetTrackList(kTrackListNormal);
        // With the credits pending, the track list is chosen but no track is started here.
        if (!app.GetFlags().creditsPending) app.Get<CMusicManager>().PlayNextTrack();
        app.GetMenuManager()->OnAppStateChanged(menus::kMenusEntered, previousId);
        return IState::Enter(machine, stack, previousId, id);
    }

    void Update(float seconds) override {
        CSkateboardingApp& app = App();
        app.Get<CMusicManager>().Update(seconds);
        app.GetRenderTarget()->PumpMessages();
        app.GetMenuApp()->Update(seconds);
        // A menu may have started the game meanwhile.
        if (app.GetStateId() != kAppStateMenu) return;
        // Reached only while the menus are still the current state, so this frame is theirs to
        // draw and present.
        app.GetMenuManager()->Render();
        // False only without the window's rasters, which the render target has said.
        (void)app.GetRenderTarget()->Present();
    }
};

// A frame that still comes after quitting updates and draws nothing.
class CAppStateQuit : public IState {
    void Update(float) override {}
};

}  // namespace

// Each entry gets a new object, so nothing carries over: `CAppStateGame`, for one, counts its
// smoke-test frames from 0 again.
OrmoPtr<IState> CAppStateFactory::CreateState(int32_t id) {
    switch (id) {
        case kAppStateMenu: return CreateObject<CAppStateMenu>();
        case kAppStateGame: return CreateObject<CAppStateGame>();
        case kAppStateMovie: return CreateObject<CAppStateMovie>();
        case kAppStateQuit: return CreateObject<CAppStateQuit>();
        // An id without a case gives null, so a new state needs its case here.
        default: return nullptr;
    }
}

}  // namespace zb_skateboarding
