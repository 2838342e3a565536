/*
 * Makes a camera for a game object, places it by type, and draws a wire frustum for it in edit
 * mode. Init and SetType both create a camera and pass it to SetUpCamera, which also adds it to
 * the world remembered by Init. Render notes whether the view is the component's own camera, and
 * the frustum and its bounding box depend on that note.
 */
#include "engine/components/render/camera_component.h"

#include <utility>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/iworld.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

constexpr float kNearClip = 10;
constexpr float kFarClip = 10000;
constexpr CVector3 kTarget{0, 50, 0};
constexpr CVector3 kPerspectivePosition{0, 500, 500};
constexpr CVector3 kFlatPosition{0, 556, 0};

constexpr Color kFrustumColor{0, 0.85f, 0, 1};
constexpr size_t kCornersPerSquare = 4;
// A fixed shape in the camera's space that doesn't depend on the clip planes or the type: 70 wide
// at z 0 and 200 wide at z 200. Both squares list their corners in the same order, so corner i of
// the near one belongs to corner i + 4 of the far one.
constexpr std::array<CVector3, 8> kFrustumCorners{{{-35, -35, 0},
                                                   {-35, 35, 0},
                                                   {35, 35, 0},
                                                   {35, -35, 0},
                                                   {-100, -100, 200},
                                                   {-100, 100, 200},
                                                   {100, 100, 200},
                                                   {100, -100, 200}}};

}  // namespace

void CCameraComponent::DeclareProperties(CPropertyDeclarer<CCameraComponent>& table) {
    using C = CCameraComponent;
    table.Add<uint32_t>("type", &C::GetCameraType, &C::SetType).Limit(kCameraPerspective, kCameraFlat);
}

bool CCameraComponent::Init(IGameObject* owner, bool detached) {
    const OrmoPtr<ICore> core = GetSystemPtr<CCore>();
    if (!CGameComponent::Init(owner, detached) || !core) return false;
    // Fetched before SetUpCamera, which adds the camera to this world. A detached component has no
    // world and its camera joins none.
    if (const auto scene = detached ? nullptr : GetOwnerSceneFile()) m_world = scene->GetWorld();

    m_camera = owner ? core->CreateCameraOnFrame(GetOwnerFrame()) : core->CreateCamera();
    if (!m_camera) return false;
    SetUpCamera();
    if (IsInPlay(detached)) ListenToOwner();
    m_bShowFrustum = GetSystemPtr<CObjectWarehouse>()->GetRunMode() == kRunModeEdit;
    return true;
}

void CCameraComponent::SetType(int32_t type) {
    // Before Init there is no camera, so the type is only recorded and Init applies it through
    // SetUpCamera.
    if (std::exchange(m_nType, type) == type || !m_camera) return;
    // A fresh camera is needed because SetUpCamera only ever turns the parallel projection on; a
    // reused flat camera would stay parallel as a perspective one.
    const OrmoPtr<ICamera> camera = GetSystemPtr<CCore>()->CreateCamera();
    if (!camera) return;
    if (const OrmoPtr<IWorld> world = m_world.Lock()) (void)world->RemoveCamera(m_camera);  // Always false.
    camera->SetRenderTarget(m_camera->GetRenderTarget());
    m_camera = camera;
    SetUpCamera();
}

void CCameraComponent::SetUpCamera() {
    m_camera->SetNearClip(kNearClip);
    m_camera->SetFarClip(kFarClip);
    const OrmoPtr<IFrame> frame = m_camera->GetFrame();
    if (m_nType == kCameraPerspective) {
        frame->LookAt(kPerspectivePosition, kTarget, kAxisY);
    } else if (m_nType == kCameraFlat) {
        // This camera looks straight down the Y axis, so Y can't serve as the up direction and Z
        // takes its place.
        frame->LookAt(kFlatPosition, kTarget, kAxisZ);
        // The position lies on the Y axis, so a half turn about that axis changes the heading and
        // not the place.
        frame->Rotate(kAxisY, kPi, kCombineAfter);
        m_camera->SetParallel(true);
    }
    if (const OrmoPtr<IWorld> world = m_world.Lock()) (void)world->AddCamera(m_camera);  // Never null here.
}

OrmoPtr<IFrame> CCameraComponent::GetFrame() {
    return m_camera ? m_camera->GetFrame() : nullptr;
}

std::array<CVector3, 8> CCameraComponent::GetFrustumCorners() const {
    std::array corners = kFrustumCorners;
    // Needs a camera. The callers ask IsFrustumShown first, whose flag is set only after Init has
    // made one.
    for (CVector3& corner : corners) corner.TransformPoint(m_camera->GetFrame()->GetWorldMatrix());
    return corners;
}

OrmoPtr<IBox> CCameraComponent::GetBoundingBox(uint32_t) {
    // Goes by the view of the last Render: once that was drawn through this very camera, there is
    // no box until another camera draws.
    const OrmoPtr<CBox> box = IsFrustumShown() ? CreateObject<CBox>() : nullptr;
    if (!box) return nullptr;
    box->MakeEmpty();
    for (const CVector3& corner : GetFrustumCorners()) box->ExtendToPoint(corner);
    return box;
}

void CCameraComponent::Render(ICamera* camera) {
    m_bViewedThrough = camera == m_camera.Get();
    if (!IsFrustumShown()) return;

    const OrmoPtr<IRenderUtilityMgr> shapes = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    shapes->SetColor(kFrustumColor);
    const std::array corners = GetFrustumCorners();
    // Each round draws one edge of the near square, one of the far square and the edge that joins
    // them, twelve lines in all. In the last round corner 3 wraps to 0, giving 3-0, 7-4 and 3-7.
    for (size_t corner = 0; corner < kCornersPerSquare; ++corner) {
        const size_t next = (corner + 1) % kCornersPerSquare;
        shapes->DrawLine(corners[corner], corners[next]);
        shapes->DrawLine(corners[kCornersPerSquare + corner], corners[kCornersPerSquare + next]);
        shapes->DrawLine(corners[corner], corners[kCornersPerSquare + corner]);
    }
}

}  // namespace ormo
