/*
 * Plays one movie over a screen: Start loads and runs it, each Draw renders a picture, and Stop
 * drops it and brings the menus back. m_movie is also the state, null whenever nothing shows.
 */
#include "game/menu/screens/progress/menu_movie.h"

#include "engine/render/device/irender_target.h"
#include "engine/resource/iresource_manager.h"
#include "game/base/game_env.h"
#include "game/menu/base/menu_effects.h"
#include "game/menu/sbmenu/menu_subsys.h"
#include "platform/os/contract.h"

namespace menus {

bool CMenuMovie::Start(std::string_view path) {
    m_movie = QueryPtr<IVideoElement>(Env().GetResourceManager()->LoadStream(InArtFolder(path)));
    // Done on failure too: m_movie is then null, so the menus show even if an earlier movie had
    // hidden them.
    ShowMenus(!IsShowing());
    if (!m_movie) return false;
    m_movie->SetLoopCount(1);
    m_movie->Run();
    return true;
}

bool CMenuMovie::Draw() {
    ORMO_CHECK_MSG(IsShowing(), "a movie is drawn while none is showing");
    const OrmoPtr<ICamera> camera = m_screen.GetCamera();
    if (camera && camera->BeginRender(kClearAll)) {
        m_movie->Render(camera);
        (void)camera->EndRender();  // begun, so it ends
    }
    // The movie stays held after its end, until the caller calls Stop.
    return m_movie->IsPlaying();
}

void CMenuMovie::Stop() {
    if (!m_movie) return;
    m_movie->Stop();
    m_movie.Reset();
    ShowMenus(true);
}

void CMenuMovie::ShowMenus(bool show) {
    m_screen.GetMenuSubsys()->GetGraphics().SetRenderSuppressed(!show);
    Env().GetRenderTarget()->ShowCursor(show);
}

}  // namespace menus
