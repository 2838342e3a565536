#include "engine/anim/expression/expression_anim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/animation_factory.h"
#include "engine/core/event/event_manager.h"
#include "engine/core/event/event_stream_playback.h"
#include "engine/core/event/ievent_stream.h"
#include "engine/core/io/text.h"
#include "engine/render/animation/ihierarchical_animation.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "platform/kit/anim/interpolator.h"

namespace ormo {
namespace {

constexpr float kPosesPerSecond = 30;
constexpr float kPoseInterval = 0.033333335f;  // seconds
constexpr float kMostPoses = 1024;             // so that a damaged duration can't exhaust memory
constexpr float kPoseBlendTime = 0.1f;         // seconds

}  // namespace

CExpressionAnim::~CExpressionAnim() {
    CExpressionAnim::Stop();
}

bool CExpressionAnim::Init(std::string_view name, IClump* clump) {
    m_strName = name;
    m_pClump = clump;
    m_pEvents = GetSystemPtr<CEventManager>();
    return m_pEvents != nullptr;
}

void CExpressionAnim::SetEventStream(IEventStream* stream) {
    SetWhileIdle(m_pStream, stream);
}

void CExpressionAnim::SetTextureAnim(ITextureAnim* flipBook) {
    SetWhileIdle(m_pFlipBook, flipBook);
}

void CExpressionAnim::SetPoseData(IAnimationData* poses) {
    m_pPoseData = poses;
}

void CExpressionAnim::SetLoopCount(uint32_t count) {
    CSceneElement::SetLoopCount(count);
    if (IsRunning() && !m_pSound) m_pPlayback->SetLoopCount(count);
}

void CExpressionAnim::Run() {
    const bool flipsTextures = m_pFlipBook && !m_strMaterial.empty();
    if (IsRunning() || !m_pStream || !m_pClump || !(flipsTextures || m_pPoseData)) return;
    if (!PreparePlayback() || (flipsTextures && !TakeOverMaterial())) return;
    if (m_pPoseData) StartPoses();

    // As a new playback would: the last run may have looped.
    m_pPlayback->SetStream(m_pStreamCopy);
    m_pPlayback->SetLoopCount(1);
    m_pEvents->RegisterReceiver({CLASS_EXPRESSION}, m_pReceiver);
    m_pEvents->AddEventStreamPlayback(m_pPlayback);
    CSceneElement::Run();
}

bool CExpressionAnim::PreparePlayback() {
    if (!m_pReceiver) m_pReceiver = CreateObject<CEventReceiverProxy<CExpressionAnim>>(this);
    if (!m_pPlayback)
        m_pPlayback = m_pEvents->CreateEventStreamPlayback(Format("expression playback - %s", m_strName.c_str()));
    if (m_pCopiedStream != m_pStream) {
        m_pCopiedStream = nullptr;
        m_pStreamCopy = QueryPtr<IEventStream>(m_pStream->Clone(kCloneCopy));
        if (!m_pStreamCopy) return false;
        m_pCopiedStream = m_pStream;
        // In this copy each event carries its own index, so a pose finds the one after it whatever else is in the
        // stream, and also after the sound has made the playback go back.
        uint32_t index = 0;
        for (const auto& streamEvent : *m_pStreamCopy->GetEvents()) streamEvent->GetEvent().word2 = index++;
    }
    return m_pReceiver && m_pPlayback;
}

bool CExpressionAnim::TakeOverMaterial() {
    // The texture that a blink took over is mostly the one that the next blink finds.
    if (!m_pSavedTexture || !m_pClump->ShowsTexture(m_strMaterial, *m_pSavedTexture))
        m_pSavedTexture = m_pClump->GetTexture(m_strMaterial);
    if (!m_pSavedTexture) return false;
    // A material goes by the name of its texture, which is about to change.
    // An alias left by an earlier take serves the same; the texture was found just above.
    (void)m_pClump->AddMaterialAlias(m_strMaterial, m_strMaterial);
    m_bMaterialTaken = true;
    return true;
}

void CExpressionAnim::StartPoses() {
    m_pPoseBlend = CreateAnimationBlend(m_pClump);
    if (!m_pPoseBlend) return;
    const auto count =
        static_cast<uint32_t>(std::clamp(m_pPoseData->GetDuration() * kPosesPerSecond + 1, 1.f, kMostPoses));
    for (m_uPoseCount = 0; m_uPoseCount < count; ++m_uPoseCount) {
        const OrmoPtr<IAnimation> pose = CreateAnimation(m_pPoseData);
        if (m_pPoseBlend->AddPart(pose, 0) == kNoAnimationPart) break;
        // Rounding must not take the last pose past the end, where it would wrap to the first.
        pose->SetTime(std::min(m_uPoseCount * kPoseInterval, pose->GetDuration()));
    }
    // Until the first pose event no part has any weight, and the face stays as it is.
    if (const auto present = m_pClump->BuildCurrentPose(); present && m_pPoseBlend->GetInterpolator()) {
        m_pPoseBlend->GetInterpolator()->CopyFrom(*present);
    }
    m_pClump->Run();
    m_pClump->PlayAnimationObject(m_pPoseBlend, kPoseBlendTime);
}

void CExpressionAnim::Stop() {
    if (!IsRunning()) return;
    if (std::exchange(m_bMaterialTaken, false)) {
        // The alias was made at the take-over, and the saved texture came from this material.
        (void)m_pClump->SetTexture(m_strMaterial, m_pSavedTexture);
        (void)m_pClump->RemoveMaterialAlias(m_strMaterial);
    }
    if (m_pReceiver) m_pEvents->UnregisterReceiver(m_pReceiver);
    if (m_pPlayback) {
        m_pPlayback->Stop();
        m_pEvents->RemoveEventStreamPlayback(m_pPlayback);
    }
    m_fade = {};
    m_uPoseCount = 0;
    if (std::exchange(m_pPoseBlend, nullptr)) m_pClump->Stop();
    CSceneElement::Stop();
}

int32_t CExpressionAnim::OnEvent(const Event& event) {
    if (event.eventClass != CLASS_EXPRESSION || !IsRunning() || !m_pPlayback ||
        event.deviceID != m_pPlayback->GetIdentity()) {
        return kEventPassed;
    }
    if (event.eventType < EXPR_CHANGE_POSE) return ShowFrame(event);
    if (event.eventType != EXPR_CHANGE_POSE) return kEventPassed;
    if (m_pPoseBlend) StartFade(event);
    return kEventConsumed;
}

int32_t CExpressionAnim::ShowFrame(const Event& event) {
    if (event.eventType != static_cast<uint32_t>(m_iChannel)) return kEventPassed;
    if (m_bMaterialTaken) {
        if (const auto texture = m_pFlipBook->GetFrameAt(event.elementID).texture) {
            // The material goes by its alias from the take-over on; a frame it can't show keeps the last one.
            (void)m_pClump->SetTexture(m_strMaterial, texture);
        }
    }
    return kEventConsumed;
}

void CExpressionAnim::StartFade(const Event& event) {
    m_fade = {.from = ToPose(event.elementID)};
    const auto events = m_pPlayback->GetStream()->GetEvents()->Items();
    for (size_t later = event.word2; later < events.size(); ++later) {
        const float gap = events[later]->GetTime() - events[event.word2]->GetTime();
        if (gap > 0 && events[later]->GetEvent().Is(CLASS_EXPRESSION, EXPR_CHANGE_POSE)) {
            m_fade.to = ToPose(events[later]->GetEvent().elementID);
            m_fade.rate = 1 / gap;
            break;
        }
    }
    if (m_fade.from == kNoPose) return;
    for (int pose = 0; pose < static_cast<int>(m_uPoseCount); ++pose) {
        m_pPoseBlend->SetWeight(pose, pose == m_fade.from ? 1 : 0);
    }
}

void CExpressionAnim::AdvanceFade(float seconds) {
    if (m_fade.from == kNoPose) return;
    const float change = seconds * m_fade.rate;
    m_pPoseBlend->SetWeight(m_fade.from, m_pPoseBlend->GetWeight(m_fade.from) - change);
    m_pPoseBlend->SetWeight(m_fade.to, m_pPoseBlend->GetWeight(m_fade.to) + change);
}

void CExpressionAnim::Advance(float seconds) {
    if (!IsRunning() || !m_pPlayback) return;
    AdvanceFade(seconds);

    // A recorded run must repeat, and the sound card's clock doesn't.
    const bool followsSound = m_pSound && m_pEvents->GetMode() == kEventModeNormal;
    const bool soundEnded = followsSound && !m_pSound->IsRunning();
    if (soundEnded) m_pPlayback->Advance(m_pPlayback->GetDuration());
    if (soundEnded || m_pPlayback->IsFinished()) {
        Stop();
        return;
    }
    if (followsSound) {
        const float lag = m_pSound->GetTime() - m_pPlayback->GetTime();
        if (std::fabs(lag) >= m_fSyncTolerance) m_pPlayback->Advance(lag);
    }
    m_fTime += seconds;
}

}  // namespace ormo
