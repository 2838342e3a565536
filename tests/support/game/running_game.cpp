/*
 * Starts the game, drives it frame by frame from the test and records the events that it
 * dispatches. In play, a step advances the game state, the talkies and the clock before it
 * dispatches events; in other states it draws a whole frame. Key changes are posted and dispatched
 * at once, so they have been handled before the next step.
 */
#include "tests/support/game/running_game.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/event/event_manager.h"
#include "engine/core/system/random.h"
#include "engine/render/device/irender_target.h"
#include "game/app/game_main.h"
#include "game/app/state/game_state.h"
#include "game/base/game_events.h"
#include "game/base/util/game_util.h"
#include "game/hud/talkies_manager.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/game/bare_app.h"

namespace test {

using namespace zb_skateboarding;

CRunningGame::CRunningGame(std::string_view switches) {
    if (!std::filesystem::exists("assets")) LinkAssets();
    StartGame("/WINDOWED " + std::string(switches));
    GetRandom().SetSeed(1);  // The game seeds by the clock, and a test must play the same every time.
    m_subscription.Subscribe({CLASS_SKATER, CLASS_HUD, CLASS_CHALLENGE, CLASS_LEVEL}, this, &CRunningGame::OnEvent,
                             kHighestReceiverPriority);
}

CRunningGame::~CRunningGame() {
    // The subscription goes first, so that nothing sent during the shutdown is recorded here.
    m_subscription.Cancel();
    m_events.clear();
    ShutdownGame();
}

void CRunningGame::Step() {
    if (App().GetStateId() != kAppStateGame) return DrawFrame();
    CAppStateGame::Advance(kFrameTimeStep);
    App().Get<CTalkiesManager>().Update(kFrameTimeStep);
    App().AdvanceClock(kFrameTimeStep);
    App().GetEventManager()->DispatchEvents();
}

void CRunningGame::Play(float seconds) {
    // Time is rounded to whole frames: at a sixtieth of a second each, 0.1 plays 6, and less than
    // half a frame plays none.
    for (long frames = std::lround(seconds / kFrameTimeStep); frames > 0; --frames) Step();
}

bool CRunningGame::PlayUntil(const std::function<bool()>& done, float seconds) {
    // `done` is asked before each step and again after the loop, so it must stay true when asked
    // twice in a row. If it holds at the outset, no frame is played.
    for (; seconds > 0 && !done(); seconds -= kFrameTimeStep) Step();
    return done();
}

void CRunningGame::DrawFrame() {
    App().HandleEvent({CLASS_TIMER, TIMER_TICK, kFrameTimeStep});
    App().GetEventManager()->DispatchEvents();
}

void CRunningGame::Capture(std::string_view name) {
    // Steps in play don't draw, so the raster would show an older frame without this; it also
    // gives the game one more tick.
    DrawFrame();
    CPicture(*App().GetRenderTarget()->GetFrameRaster()).Save(name);
}

void CRunningGame::Press(uint32_t key) {
    App().GetEventManager()->PostEvent(MakeEngineEvent(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN, key, 1));
    App().GetEventManager()->DispatchEvents();
}

void CRunningGame::Release(uint32_t key) {
    App().GetEventManager()->PostEvent(MakeEngineEvent(CLASS_KEYBOARD, IEVENT_BUTTON_UP, key, 0));
    App().GetEventManager()->DispatchEvents();
}

void CRunningGame::Tap(std::initializer_list<uint32_t> keys) {
    for (const uint32_t key : keys) {
        Press(key);
        Play(2 * kFrameTimeStep);
        Release(key);
        Step();
    }
}

size_t CRunningGame::CountEvents(uint32_t eventClass, uint32_t type) const {
    return std::ranges::count_if(m_events, [&](const Event& event) { return event.Is(eventClass, type); });
}

int32_t CRunningGame::OnEvent(const Event& event) {
    m_events.push_back(event);
    return kEventPassed;
}

}  // namespace test
