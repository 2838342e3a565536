/*
 * Shows the control picture while the level loads inside a single call, ChangeState in OnReady. No
 * frames run during that call, so the screen draws itself: Enter signs up for resource and scene
 * progress events, and each may step the icon and present a picture. Exit signs off again.
 */
#include "game/menu/screens/loading_screen.h"

#include "engine/render/device/irender_target.h"
#include "engine/scene/format/scene_handlers.h"
#include "game/audio/sound_manager.h"
#include "game/base/game_env.h"
#include "game/base/options/menu_options.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/screens/control_pictures.h"
#include "game/menu/screens/loading_icon.h"
#include "platform/os/contract.h"

namespace menus {
namespace {

constexpr float kProgressStep = 0.005f;

// Both scene handlers get the same receiver; a null one with the default step ends the reports.
void ReportSceneProgressTo(IEventReceiver* receiver, float step) {
    GetSystemPtr<COsfHandler>()->SetLoadParams(receiver, step);
    GetSystemPtr<COsbHandler>()->SetLoadParams(receiver, step);
}

}  // namespace

CMenuStateLoadGameScreen::CMenuStateLoadGameScreen()
    : CSkateboardingMenuBase("LoadGameScreen", "menus/loading/loading.osf", kNoLayers) {}

void CMenuStateLoadGameScreen::Enter(bool asScreen) {
    GetManager().SetCacheMenus(false);
    CSkateboardingMenuBase::Enter(asScreen);
    // Two players each find their keys under their names.
    const auto& pictures =
        MenuOptions().GetGameMode() == kGameModeHeadToHead ? kTwoPlayerControlPictures : kControlPictures;
    SetElementGraphic("LOADING_FLAT", InArtFolder(pictures[GameplayOptions().GetControlSet()]));
    Env().GetResourceManager()->AddNotificationSink(this);
    ReportSceneProgressTo(this, kProgressStep);
    DrawNow();
}

void CMenuStateLoadGameScreen::OnReady() {
    Env().RecreatePhysicsManager();
    Env().Get<CSoundManager>().PopSoundSystemState(kSoundStateMenus);
    // StepIcon draws only while this is set, which is just for the length of the load.
    m_isLoading = true;
    Env().ChangeState(kAppStateGame);
    m_isLoading = false;
}

// The resource manager and the scene handlers were given a pointer to this screen, so they must
// let go of it before it is left.
void CMenuStateLoadGameScreen::Exit() {
    Env().GetResourceManager()->RemoveNotificationSink(this);
    ReportSceneProgressTo(nullptr, kDefaultProgressStep);
    CSkateboardingMenuBase::Exit();
}

void CMenuStateLoadGameScreen::OnResourceEvent(IResource*, ResourceEvent) {
    // StepIcon draws, so the notification has to come on the main thread.
    ORMO_CHECK_MAIN_THREAD();
    StepIcon();
}

int32_t CMenuStateLoadGameScreen::OnEvent(const Event& event) {
    if (event.Is(CLASS_RESOURCE, kSceneProgressEvent)) StepIcon();
    return kEventConsumed;
}

void CMenuStateLoadGameScreen::StepIcon() {
    // Before and after the load, frames run, and a resource may go in the middle of one.
    if (!m_isLoading) return;
    // Events that come within 0.08 s of the last step give no frame and so cost no drawing.
    const std::optional<int32_t> frame = CLoadingIcon::GetShared().Step(Env().GetGameTime());
    if (!frame) return;
    SetElementFrame("ICON_LOADING", *frame);
    ShowElement("ICON_LOADING", true);
    DrawNow();
}

void CMenuStateLoadGameScreen::DrawNow() {
    // False only without the window's rasters, which the render target has said.
    if (GetManager().GetGraphics().RenderAlone(GetSceneHandle())) (void)Env().GetRenderTarget()->Present();
}

}  // namespace menus
