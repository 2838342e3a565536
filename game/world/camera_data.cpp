#include "game/world/camera_data.h"

#include "engine/render/animation/ianimation.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/util/game_util.h"
#include "game/skater/camera/game_camera.h"
#include "game/world/level_access.h"

namespace zb_skateboarding {
namespace {

constexpr float kShortestDuration = 0.0005f;  // seconds; less counts as none

void DirectPlayerCamera(CCameraData* placement, CameraStateId state) {
    CCamera* camera = Env().Find<CCamera>();
    if (!camera) return;
    camera->SetCameraData(placement);
    camera->ChangeState(state);
}

}  // namespace

CCameraData::CCameraData() {
    m_bActive = false;
}

bool CCameraData::Init(IGameObject* gameObject) {
    if (!CSkateObjectLocal::Init(gameObject)) return false;
    if (m_pModel) {
        AdoptModel();
        if (!m_pCameraAtomic) FatalError("Camera %s missing atomics reexport.", m_strName.c_str());
        gameObject->SetVisible(false);
    }
    m_pAnimData = GetFirstAnimation();
    return true;
}

bool CCameraData::InitFromFile(std::string_view fileName) {
    m_strName = fileName;
    m_pModel = Env().GetCore()->CreateClump();
    m_pModel->SetDff(LoadModelData(fileName));
    AdoptModel();
    m_bLocalNPC = true;
    return m_pCameraAtomic;
}

void CCameraData::AdoptModel() {
    m_pModel->Stop();
    m_pCameraAtomic = m_pModel->GetAtomics()->Get(0);
}

void CCameraData::SetActive(bool on) {
    const OrmoPtr<CCameraData> keepAlive = this;  // the player's camera may hold the last reference
    CSkateObject::SetActive(on);
    if (on) {
        if (!(m_uFlags & kCameraLinkedToPrevious)) TakeCamera();
        m_dStartTime = Env().GetGameClock();
    } else if (!(m_uFlags & kCameraLinkedToNext)) {
        ReleaseCamera();
    }
}

void CCameraData::TakeCamera() {
    UpdateLocalPlacement();
    DirectPlayerCamera(this, kCameraFollowData);
    PlayModelAnimation(m_pAnimData);
    AttachEventSink();
    m_bAnimEnded = !m_pAnimData;
}

void CCameraData::ReleaseCamera() {
    DirectPlayerCamera(nullptr, kCameraChase);
    DetachEventSink();
}

void CCameraData::Update(float) {
    const bool timed = !IsWithin(m_fDuration, 0, kShortestDuration);
    if (timed ? Env().GetGameClock() - m_dStartTime > m_fDuration : m_pAnimData && m_bAnimEnded) SetActive(false);
}

int32_t CCameraData::OnAnimationEvent(const Event& event) {
    if (!event.Is(CLASS_SCENE, SCENE_STOP)) return kEventPassed;
    m_bAnimEnded = m_bAnimDone = true;
    m_dStartTime = Env().GetGameClock();
    m_pModel->Stop();
    return kEventPassed;
}

CMatrix CCameraData::GetViewMatrix() const {
    const OrmoPtr<IFrame> frame = m_pCameraAtomic ? m_pCameraAtomic->GetFrame() : GetRootFrame();
    return frame ? frame->GetWorldMatrix() : CMatrix();
}

}  // namespace zb_skateboarding
