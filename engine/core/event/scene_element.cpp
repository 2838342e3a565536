/*
 * Keeps the time and state of a running element: Run and Stop rewind the time, Advance adds to it
 * in between, and listeners hear of each change of state. Flags and time change before the event
 * goes out, so a listener that asks or acts from its handler meets the new state. The rate and
 * loop count are only stored and the duration is 0, so nothing here ends a run by itself.
 */
#include "engine/core/event/scene_element.h"

namespace ormo {

CSceneElement::CSceneElement() = default;
CSceneElement::~CSceneElement() = default;

int32_t CSceneElement::OnEvent(const Event&) {
    return kEventPassed;
}

void CSceneElement::SetRate(float rate) {
    m_fRate = rate;
}

float CSceneElement::GetRate() const {
    return m_fRate;
}

void CSceneElement::SetTime(float seconds) {
    m_fTime = seconds;
}

float CSceneElement::GetTime() const {
    return m_fTime;
}

float CSceneElement::GetDuration() const {
    return 0;
}

void CSceneElement::SetLoopCount(uint32_t count) {
    m_uLoopCount = count;
}

uint32_t CSceneElement::GetLoopCount() const {
    return m_uLoopCount;
}

void CSceneElement::SetPaused(bool paused) {
    // Repeating the current state sends no second event.
    if (!m_bRunning || paused == m_bPaused) return;
    m_bPaused = paused;
    SendSceneEvent(paused ? SCENE_PAUSE : SCENE_RESUME);
}

bool CSceneElement::IsPaused() const {
    return m_bPaused;
}

void CSceneElement::AddListener(IEventReceiver* listener) {
    if (listener) m_listeners.AppendUnique(listener);
}

void CSceneElement::RemoveListener(IEventReceiver* listener) {
    m_listeners.Remove(listener);
}

void CSceneElement::Run() {
    if (m_bRunning) return;
    m_fTime = 0;
    m_bRunning = true;
    m_bPaused = false;
    SendSceneEvent(SCENE_RUN);
}

void CSceneElement::Stop() {
    if (!m_bRunning) return;
    m_fTime = 0;
    m_bRunning = false;
    m_bPaused = false;
    SendSceneEvent(SCENE_STOP);
}

void CSceneElement::Advance(float seconds) {
    // Time that passes while paused or stopped is dropped, not made up later.
    if (m_bRunning && !m_bPaused) m_fTime += seconds;
}

void CSceneElement::SendToListeners(const Event& event) {
    for (const auto listener : m_listeners) listener->OnEvent(event);
}

bool CSceneElement::IsRunning() const {
    return m_bRunning;
}

void CSceneElement::SendSceneEvent(SceneEventType type, float value) {
    SendToListeners({CLASS_SCENE, type, value});
}

}  // namespace ormo
