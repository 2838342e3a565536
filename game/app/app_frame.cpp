// The application's frame, and the events of its window.

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/event/event_manager.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/effects/screen_effects.h"
#include "game/app/single_instance.h"
#include "game/app/skateboarding_app.h"
#include "game/audio/music_manager.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/challenge/npc/npc_base.h"
#include "game/hud/talkies_manager.h"
#include "game/menu/menu_manager.h"
#include "platform/os/clock.h"
#include "platform/os/stop_signal.h"
#include "platform/window/window.h"

namespace zb_skateboarding {
namespace {

/// After a longer stall the game runs slow rather than jumping.
constexpr float kLongestTimeStep = 1.0f / 6;
constexpr float kUnfocusedFrameRate = 1;
/// Left before the frame timer's next tick for the main loop to read the input, which the tick's frame then sees.
constexpr uint64_t kInputReadingNs = 2'000'000;

}  // namespace

void CSkateboardingApp::Run() {
    GetEventManager()->Run();
}

void CSkateboardingApp::RequestQuit() {
    m_quitRequested = true;
    if (m_managers.music) m_managers.music->StopTrack();
    GetEventManager()->Stop();
}

int32_t CSkateboardingApp::HandleEvent(const Event& event) {
    if (event.Is(CLASS_TIMER, TIMER_TICK)) {
        RunFrame(event.value);
    } else if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_CLOSE)) {
        m_windowClosed = true;
        RequestQuit();
    } else if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_ACTIVATED)) {
        OnActivate(event.value != 0);
    } else if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_MODE_TOGGLE)) {
        m_renderTarget->SetMode(m_renderTarget->GetMode() == kModeWindowed ? kModeFullScreen : kModeWindowed);
    } else if (!event.Is(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN) || !m_developerKeys.OnKeyDown(event.elementID)) {
        return IStateMachine::HandleEvent(event);
    }
    return kEventConsumed;
}

void CSkateboardingApp::RunFrame(float seconds) {
    const uint64_t frameStartNs = platform::GetNanoseconds();
    if (m_switches.timeDemo) {
        m_switches.timeDemo = m_timeDemo.BeginFrame();
        if (!m_switches.timeDemo) return RequestQuit();
        seconds = CTimeDemo::kTimeStep;
    }
    seconds = std::min(seconds, kLongestTimeStep);
    m_frameTimeStep = seconds;
    IStateMachine::Update(seconds);
    m_managers.talkies->Update(seconds);
    AdvanceClock(seconds);

    // A frame that the renderer's threads are still drawing shows before any wait between frames. Before the frame
    // timer's next tick it shows once drawn, if that is soon enough for the loop to read the input before the tick;
    // otherwise, as after a frame that outlasts the timer's period, it is drawn beside the next frame's simulation.
    if (m_pacer.Caps() || GetEventManager()->GetFrameRate() > 0) {
        m_renderTarget->ShowPresented();
    } else if (const uint64_t untilTick = GetTimeToNextTick(frameStartNs); untilTick > kInputReadingNs) {
        // Still held past the wait: the next frame shows it.
        (void)m_renderTarget->ShowPresentedWhenDrawn(untilTick - kInputReadingNs);
    }
    if (!m_pacer.EndFrame(*m_stopwatch)) return;
    if (m_levelInPlay.cameras[0])
        m_renderTarget->SetTitle(std::string(kWindowTitle) + " - " + m_pacer.GetFrameRateText());
    if (TakeRaiseRequest()) m_renderTarget->GetWindowHandle()->Raise();
}

std::string CSkateboardingApp::DescribeWhatEndedTheRun() const {
    if (const int signal = platform::GetStopSignal())
        return platform::DescribeSignal(signal) + " asked the game to end";
    return m_windowClosed ? "its window was closed" : "the game was quit";
}

bool CSkateboardingApp::CheckHowTheRunEnded() const {
    const std::string ended = DescribeWhatEndedTheRun();
    if (IsSmokeTestOn()) FatalError("The smoke test ended before its verdict: %s.", ended.c_str());
    if (m_switches.timeDemo) {
        FatalError("The time demo ended at frame %d of %d, before its report: %s; %s is not written.",
                   m_timeDemo.GetFrame(), CTimeDemo::kLastFrame, ended.c_str(), CTimeDemo::kReportName);
    }
    if (m_switches.playback && !m_switches.record && GetEventManager()->WasPlaybackStopped())
        FatalError("The playback of %s ended before the record did: %s.", kRecordFile, ended.c_str());
    if (!m_switches.record) return true;
    // The player who records may be gone, so no box waits for an answer here.
    if (const std::optional<uint32_t> fullAtMs = GetEventManager()->GetRecordFullAt()) {
        std::fprintf(stderr,
                     "The record %s is full: it holds the first %.1f s of the run, and what came after is not in it.\n",
                     kRecordFile, *fullAtMs / 1000.0);
        return false;
    }
    if (platform::GetStopSignal() != 0)
        std::fprintf(stderr, "%s; the record %s holds the run whole up to there.\n", ended.c_str(), kRecordFile);
    return true;
}

uint64_t CSkateboardingApp::GetTimeToNextTick(uint64_t frameStartNs) const {
    constexpr double kNanosecondsPerSecond = 1e9;
    // The timer's period runs from its tick, which started this frame; at rate 0 it ticks at every update.
    const double rate = m_frameTimer ? m_frameTimer->GetRate() : 0;
    if (!(rate > 0)) return 0;
    const double periodNs = kNanosecondsPerSecond / rate;
    const double elapsedNs = static_cast<double>(platform::GetNanoseconds() - frameStartNs);
    return elapsedNs < periodNs ? static_cast<uint64_t>(periodNs - elapsedNs) : 0;
}

void CSkateboardingApp::OnActivate(bool focused) {
    const OrmoPtr<CNPCBase> npc = m_engagement.GetNPC();
    if (!focused) {
        m_screenEffects->StopAll();
        GetMenuManager()->PauseGame(false);
    } else if (m_flags.resumeOnActivation && !(npc && npc->IsInfoSpot())) {
        GetMenuManager()->ResumeGame(false);
    }
    m_managers.music->SetPaused(!focused);
    GetEventManager()->SetFrameRate(focused ? 0 : kUnfocusedFrameRate);
    if (!focused) m_renderTarget->ShowPresented();
}

}  // namespace zb_skateboarding
