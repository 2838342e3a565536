/*
 * Plays the movies of kMovies in turn through a camera of its own, then changes to the menu state.
 * Enter starts the first one and subscribes to input; each Update draws a frame and, once the
 * movie no longer plays, opens the next. Skipping doesn't change the state itself: it moves
 * m_nextMovie past the list, and Update then finds nothing left to play.
 */
#include "game/app/state/movie_state.h"

#include "engine/audio/ivideo_element.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/icore.h"
#include "engine/render/device/irender_target.h"
#include "engine/resource/iresource_manager.h"
#include "game/app/skateboarding_app.h"

namespace zb_skateboarding {
namespace {

constexpr const char* kMovies[] = {"movie/vexor.da2",  "movie/bwlogo.da2",     "movie/copyright.da2",
                                   "movie/rwlogo.da2", "movie/disclaimer.da2", "movie/skater.da2"};

}  // namespace

CAppStateMovie::~CAppStateMovie() {
    CleanUp();
}

bool CAppStateMovie::Enter(IStateMachine& machine, CStateStack& stack, int32_t previousId, int32_t id) {
    App().GetRenderTarget()->ShowCursor(false);
    if (App().GetSwitches().intro) m_camera = App().GetCore()->CreateCamera();
    // Without the intro switch there is no camera and so no movie, and the first Update goes
    // straight to the menus. DrawMovie relies on this order: it uses the camera unchecked, so a
    // movie is opened only once there is one.
    if (m_camera && PlayNextMovie()) {
        m_camera->SetRenderTarget(App().GetRenderTarget());
        m_input.Subscribe({CLASS_GAMEPAD, CLASS_KEYBOARD, CLASS_MOUSE}, this, &CAppStateMovie::HandleEvent,
                          kDefaultReceiverPriority + 1);
    }
    return IState::Enter(machine, stack, previousId, id);
}

void CAppStateMovie::Update(float) {
    if (m_movie) DrawMovie();
    if (m_movie && (m_movie->IsPlaying() || PlayNextMovie())) return;
    CleanUp();
    App().ChangeState(kAppStateMenu);
}

int32_t CAppStateMovie::HandleEvent(const Event& event) {
    const bool isKey = event.eventClass == CLASS_KEYBOARD;
    const bool isButton = event.eventClass == CLASS_MOUSE || event.eventClass == CLASS_GAMEPAD;
    const bool skips =
        (isKey && event.eventType == IEVENT_BUTTON_DOWN) || (isButton && event.eventType == IEVENT_BUTTON_UP);
    // While creditsPending is set the movie plays on, yet the key or button is still consumed
    // below.
    if (skips && m_movie && !App().GetFlags().creditsPending) {
        m_nextMovie = std::size(kMovies);
        m_movie->Stop();
    }
    return skips || event.Is(CLASS_KEYBOARD, IEVENT_BUTTON_UP) ? kEventConsumed : kEventPassed;
}

bool CAppStateMovie::PlayNextMovie() {
    m_movie.Reset();
    // The index moves on before each load, so a movie that doesn't load is tried once and the loop
    // ends with the list.
    while (!m_movie && m_nextMovie < std::size(kMovies)) {
        const std::string path = App().GetPaths().m_strArtPath + kMovies[m_nextMovie++];
        m_movie = QueryPtr<IVideoElement>(App().GetResourceManager()->LoadStream(path));
    }
    if (!m_movie) return false;
    m_movie->SetLoopCount(1);
    m_movie->Run();
    return true;
}

void CAppStateMovie::DrawMovie() {
    IRenderTarget& target = *App().GetRenderTarget();
    target.PumpMessages();
    App().SetFrameBegun(m_camera->BeginRender(kClearAll));
    m_movie->Render(m_camera);
    (void)m_camera->EndRender();  // false when the frame wasn't begun, and drew nothing
    // False only without the window's rasters, which the render target has said.
    if (App().HasFrameBegun()) (void)target.Present();
}

void CAppStateMovie::CleanUp() {
    m_input.Cancel();
    if (m_movie) m_movie->Stop();
    m_movie.Reset();
    m_camera.Reset();
}

}  // namespace zb_skateboarding
