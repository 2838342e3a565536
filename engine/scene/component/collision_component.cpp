/*
 * Gives an object a collision sphere whose centre follows a private frame below the owner's frame.
 * Init creates the frame first and then the sphere, and fits both to the owner's bounding box.
 * From then on the radius and masks live in the sphere, while the offset is kept here and mirrored
 * in the frame. Each update refreshes the frame's world matrix before the sphere recomputes its
 * transform. The property lookups refuse until the sphere exists, since most accessors go straight
 * to it.
 */
#include "engine/scene/component/collision_component.h"

#include <algorithm>
#include <cmath>

#include "engine/core/property/iproperty.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/frame.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

constexpr Color kVolumeColor{1, 1, 0, 1};

}  // namespace

void CCollisionComponent::DeclareProperties(CPropertyDeclarer<CCollisionComponent>& table) {
    using C = CCollisionComponent;
    table.Add<uint32_t>("type", &C::GetShapeType, &C::SetShapeType).Limit(kVolumeSphere, kVolumeSphere);
    table.Add<float>("radius", &C::GetRadius, &C::SetRadius);
    constexpr std::string_view kOffsetNames[] = {"offsetX", "offsetY", "offsetZ"};
    for (int axis = 0; axis < 3; ++axis) {
        table.Add<float>(
            kOffsetNames[axis], [axis](C& c) { return c.m_vOffset[axis]; },
            [axis](C& c, float value) {
                // SetOffset takes all three axes, so the other two are carried over and the frame
                // moves along with the stored value.
                CVector3 offset = c.m_vOffset;
                offset[axis] = value;
                c.SetOffset(offset);
            });
    }
    table.Add<uint32_t>(
        "maskGiveCollision", [](C& c) { return c.m_sphere->GetOwner(); },
        [](C& c, uint32_t mask) { c.m_sphere->SetOwner(mask); });
    table.Add<uint32_t>(
        "maskReceiveCollision", [](C& c) { return c.m_sphere->GetMask(); },
        [](C& c, uint32_t mask) { c.m_sphere->SetMask(mask); });
}

CCollisionComponent::~CCollisionComponent() {
    // Init may have failed before the sphere was made, and then there is nothing to withdraw.
    if (!m_sphere) return;
    m_collisionMgr->RemoveVolume(m_sphere);
    // Whoever still holds the volume must not read the frame's matrix.
    m_sphere->SetFrame(nullptr);
}

bool CCollisionComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached)) return false;
    const auto core = GetSystemPtr<CCore>();
    m_collisionMgr = core ? core->GetCollisionMgr() : nullptr;
    m_frame = CFrame::New();
    if (!m_collisionMgr || !m_frame) return false;
    AttachToOwnerFrame(m_frame);

    // The zero radius is a placeholder: FitToOwner sets the real one, and it needs both the sphere
    // and the frame to exist.
    m_sphere = m_collisionMgr->CreateSphereVolume({}, 0);
    if (!m_sphere) return false;
    FitToOwner();
    m_bDrawVolume = GetCurrentRunMode() == kRunModeEdit;
    return true;
}

OrmoPtr<IProperty> CCollisionComponent::GetProperty(std::string_view name) {
    return m_sphere ? CGameComponent::GetProperty(name) : nullptr;
}

bool CCollisionComponent::SetProperty(std::string_view name, const IByteSeq* value) {
    return m_sphere && CGameComponent::SetProperty(name, value);
}

OrmoPtr<CEventSeq> CCollisionComponent::GetEvents() {
    return CreateObject<CEventSeq>(std::vector<Event>{{CLASS_OBJECT, OBJECT_COLLISION}});
}

void CCollisionComponent::Render(ICamera*) {
    if (!m_bDrawVolume) return;
    const OrmoPtr<IRenderUtilityMgr> drawing = GetSystemPtr<CCore>()->GetRenderUtilityMgr();
    if (!drawing) return;
    drawing->SetColor(kVolumeColor);
    drawing->DrawSphere(m_frame->GetWorldMatrix().GetPos(), GetRadius());
}

void CCollisionComponent::Update(float) {
    // Going through GetVolume brings the world matrix up to date, which the sphere then reads.
    GetVolume()->UpdateTransform();
}

void CCollisionComponent::OnRemove() {
    if (const auto scene = GetOwnerSceneFile())
        (void)scene->RemoveCollisionVolume(m_sphere);  // Outside play it is listed nowhere.
}

uint32_t CCollisionComponent::GetShapeType() const {
    return kVolumeSphere;
}

void CCollisionComponent::SetRadius(float radius) {
    // A radius of 0 also overwrites the offset, so a custom offset has to be set after it.
    radius == 0 ? FitToOwner() : m_sphere->SetRadius(radius);
}

float CCollisionComponent::GetRadius() const {
    return m_sphere->GetBoundingRadius();
}

void CCollisionComponent::SetOffset(const CVector3& offset) {
    m_vOffset = offset;
    // Replacing the matrix keeps repeated calls from adding up: offsets 1 and then 3 end at 3, not
    // 4.
    m_frame->Translate(offset, kCombineReplace);
    m_sphere->AttachFrame(&m_frame->GetWorldMatrix());
}

OrmoPtr<ICollisionVolume> CCollisionComponent::GetVolume() const {
    // The volume reads the frame's world matrix in place, and that is only brought up to date on request.
    if (m_frame) m_frame->GetWorldMatrix();
    return m_sphere;
}

void CCollisionComponent::FitToOwner() {
    CVector3 offset;
    float radius = 0;
    const OrmoPtr<IGameObject> owner = GetOwner();
    // Without an owner or a box, the radius and offset stay 0.
    if (const OrmoPtr<IBox> box = owner ? owner->GetBoundingBox(0) : nullptr) {
        // Only the height is corrected: a box centre at y 3 and an owner at y 1 give an offset of
        // 2.
        offset.y = box->GetCentre().y - owner->GetFrame()->GetMatrix().GetPos().y;
        const CVector3 half = box->GetHalfSize();
        // For half sizes (1, 2, 0.5) the radius is 2, the largest of them, so a box corner can lie
        // outside the sphere.
        radius = std::max({radius, std::abs(half.x), std::abs(half.y), std::abs(half.z)});
    }
    m_sphere->SetRadius(radius);
    SetOffset(offset);
    m_sphere->UpdateTransform();
}

}  // namespace ormo
