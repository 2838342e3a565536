/*
 * Binds one game object to its trigger, its solid volume, its model's events and its animations.
 * Init reads the variables, finds the model, sets up the trigger, applies the active state and
 * last registers the solid, since later steps use the members that earlier ones filled. The
 * trigger reports contacts only while it is in the level scene's list, whereas solid collision is
 * filtered by the active and shown flags. The end of an animation comes back through the event
 * sink, which sets m_bAnimDone and drops the temporary slot.
 */
#include "game/world/skate_object.h"

#include <algorithm>

#include "engine/components/anim/ianimation_component.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/core/io/text.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/component/icollision_component.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/util/resources.h"
#include "game/physics/skater_physics.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kTempAnimationSlot = "tempAnim";
constexpr int kMatrixElements = 16;

// Compares positions only, so a volume that turns on the spot counts as still.
bool IsMoving(const ICollisionVolume* volume) {
    return volume && !(volume->GetPosition() - volume->GetPrevPosition()).IsZero();
}

/// A level object's collision: up to a kilometre across, and a sphere no smaller than a centimetre.
constexpr NumberRange kShapeSizes{0, 100'000, "centimeters"};
constexpr NumberRange kShapeRadii{1, 100'000, "centimeters"};

/// Around the origin. A box or a plane keeps pointing at `orientation`.
OrmoPtr<ICollisionVolume> CreateShape(const CObjectVariables& variables, const CMatrix& orientation) {
    ICollisionMgr& collision = *Env().GetCollisionMgr();
    const CVector3 size{variables.GetFloat("coll_width", kShapeSizes), variables.GetFloat("coll_height", kShapeSizes),
                        variables.GetFloat("coll_depth", kShapeSizes)};
    switch (variables.GetInt("coll_type")) {
        case kVolumeSphere: return collision.CreateSphereVolume({}, variables.GetFloat("coll_radius", kShapeRadii));
        case kVolumeOrientedBox: {
            // Centred on the origin: a width of 200 spans -100 to 100.
            const OrmoPtr<ICollBoundBox> box = collision.CreateBoxVolume(size / -2, size / 2);
            box->SetOrientation(&orientation);
            return box;
        }
        case kVolumePlane: {
            // A plane faces up before it is oriented and uses width and depth; "coll_height" has
            // no effect on it.
            const OrmoPtr<ICollPlane> plane = collision.CreatePlaneVolume({}, kAxisY, size.x, size.z);
            plane->SetOrientation(&orientation);
            return plane;
        }
        // Any other type yields no shape, and SetUpTrigger then falls back to the scene's own
        // collision component.
        default: return nullptr;
    }
}

}  // namespace

// The sink calls back into this object, and the model may live on, so the sink has to come off
// first.
CSkateObject::~CSkateObject() {
    DetachEventSink();
    DiscardVolume(m_pTriggerVolume);
    DiscardVolume(m_pGeometryVolume);
}

bool CSkateObject::Init(IGameObject* gameObject) {
    if (!gameObject) return false;
    SetGameObject(gameObject);

    const CObjectVariables variables(gameObject);
    variables.Read("geometryCollidable", m_bGeometryCollidable);
    variables.Read("triggerCollidable", m_bTriggerCollidable);
    variables.Read("JuiceUp", m_bJuiceUp);
    variables.Read("startVisible", m_bStartVisible);

    if (gameObject->GetComponent<IGraphicComponent>()) {
        // Must run while m_pModel is still the former model; after a second Init the sink would
        // otherwise stay attached to that one.
        DetachEventSink();
        m_pModel = FindModel(gameObject);
        AttachEventSink();
    }
    SetUpTrigger();
    if (IsActive()) ApplyActiveState();
    SetUpSolids();
    return true;
}

void CSkateObject::SetUpTrigger() {
    if (const OrmoPtr<ICollisionVolume> built = CreateCollisionVolume(*m_pGameObject)) {
        // The volume was built from it, so it is there.
        (void)m_pGameObject->RemoveComponent(kComponentCollision);
        // The new volume is stored before the former one is discarded, so the member never refers
        // to a discarded volume.
        DiscardVolume(std::exchange(m_pTriggerVolume, built));
        // From here on the scene's collision list alone decides whether the trigger counts.
        Env().GetCollisionMgr()->RemoveVolume(built);
    } else if (const auto component = m_pGameObject->GetComponent<ICollisionComponent>()) {
        m_pTriggerVolume = component->GetVolume();
    }
    // The qualified name keeps a subclass's override out of the set-up; only the listing in the
    // scene is wanted here.
    CSkateObject::EnableTrigger(IsActive());
}

void CSkateObject::SetUpSolids() {
    if (m_bTriggerCollidable && !m_pTriggerVolume) {
        FatalError("Error: %s Trigger set to collidable but no trigger found.", m_strName.c_str());
    }
    // Needs the model that Init has just looked up. A former solid is discarded first, so a
    // repeated Init doesn't leave two behind.
    if (m_bGeometryCollidable && m_pModel && m_pModel->GetDff()) {
        DiscardVolume(m_pGeometryVolume);
        m_pGeometryVolume = CreateGeometryVolume();
    }
    CSkaterCollisionMgr* collision = Env().Find<CSkaterCollisionMgr>();
    // An object without any solid volume is not registered, so skaters pass through it.
    if (collision && GetSolidVolume()) collision->RegisterObject(this);
}

OrmoPtr<ICollisionVolume> CSkateObject::CreateGeometryVolume() {
    return Env().GetCollisionMgr()->CreateClumpVolume(m_pModel);
}

OrmoPtr<ICollisionVolume> CSkateObject::CreateCollisionVolume(IGameObject& gameObject) {
    const CObjectVariables variables(&gameObject);
    const std::optional<CMatrix> placement = ParseMatrix(variables.GetString("coll_matrix"));
    // A box or plane keeps the address of m_mCollOrientation, so it may be created before the
    // matrix is filled in below. For the same reason the member has to live as long as the volume.
    const OrmoPtr<ICollisionVolume> volume = placement ? CreateShape(variables, m_mCollOrientation) : nullptr;
    if (!volume) return nullptr;

    m_mCollMatrix = m_mCollOrientation = *placement;
    // The orientation carries the rotation alone; the position reaches the volume through
    // m_mCollMatrix, its frame.
    m_mCollOrientation.SetPos({});
    volume->SetFrame(&m_mCollMatrix);
    return volume;
}

std::optional<CMatrix> CSkateObject::ParseMatrix(std::string_view text) {
    constexpr std::string_view kValueMark = "= ";
    CMatrix matrix;
    // With "m0= 1;m1= 0;" the first pass finds the mark at 2 and the semicolon at 5, reads "1"
    // from 4, and cuts six characters, leaving "m1= 0;". A missing mark makes the second search
    // start past the end, so the one test of `end` covers both failures.
    for (int element = 0; element < kMatrixElements; ++element) {
        const size_t mark = text.find(kValueMark);
        const size_t end = text.find(';', mark);
        if (end == std::string_view::npos) return std::nullopt;
        matrix[element] = TextToFloat(text.substr(0, end).substr(mark + kValueMark.size()));
        text.remove_prefix(end + 1);
    }
    return matrix;
}

void CSkateObject::SetGameObject(IGameObject* gameObject) {
    m_pGameObject = gameObject;
    // Unbinding with null keeps the last name.
    if (gameObject) m_strName = gameObject->GetName();
}

OrmoPtr<CSkateObject> CSkateObject::FindByName(std::string_view name) {
    return !name.empty() && name == m_strName ? this : nullptr;
}

OrmoPtr<IClump> CSkateObject::FindModel(IGameObject* gameObject) {
    const auto graphic = gameObject ? gameObject->GetComponent<IGraphicComponent>() : nullptr;
    return graphic ? QueryPtr<IClump>(graphic->GetGraphic()) : nullptr;
}

OrmoPtr<IFrame> CSkateObject::GetRootFrame() const {
    if (m_pGameObject) return m_pGameObject->GetFrame();
    return m_pModel ? m_pModel->GetFrame() : nullptr;
}

CMatrix CSkateObject::GetPlacement() const {
    const OrmoPtr<IFrame> frame = GetRootFrame();
    return frame ? frame->GetMatrix() : CMatrix();
}

void CSkateObject::SetActive(bool on) {
    m_bActive = on;
    ApplyActiveState();
    // Only an object with "JuiceUp" set passes its switch on to the first player's score.
    if (!m_bJuiceUp) return;
    if (CPlayerSkater* skater = Env().Find<CPlayerSkater>()) skater->GetScore().SetJuiceUp(on);
}

void CSkateObject::SetShown(bool on) {
    const bool changed = std::exchange(m_bShown, on) != on;
    // The flag starts out true whatever the game object shows, so the flag alone would miss a game
    // object that is hidden at first. Hence its own visibility is compared too.
    if (m_pGameObject && (changed || m_pGameObject->IsVisible() != on)) m_pGameObject->SetVisible(on);
}

void CSkateObject::RotateYaw(float turns) {
    if (!m_pGameObject) return;
    CMatrix placement = GetPlacement();
    const CVector3 position = placement.GetPos();
    // A quarter turn is 0.25, which gives pi / 2. The rotation is about the world's axis, so the
    // position is put back afterwards and the object turns where it stands.
    placement.Rotate(kAxisY, turns * 2 * kPi, kCombineAfter);
    placement.SetPos(position);
    m_pGameObject->GetFrame()->SetMatrix(placement);
}

bool CSkateObject::SetShownIfType(ObjectType filter, bool on) {
    if (!MatchesType(filter)) return false;
    SetShown(on);
    return true;
}

bool CSkateObject::RotateYawIfType(ObjectType filter, float turns) {
    if (!MatchesType(filter)) return false;
    RotateYaw(turns);
    return true;
}

void CSkateObject::EnableTrigger(bool on) {
    IObjectSceneFile* scene = FindLevelScene();
    if (!scene || !m_pTriggerVolume) return;
    // Also before adding: the scene lists a collision component's volume by itself, and twice would double its
    // contacts.
    (void)scene->RemoveCollisionVolume(m_pTriggerVolume);                      // Not listed is as good as removed.
    if (on) (void)scene->AddCollisionVolume(m_pTriggerVolume, m_pGameObject);  // Removed just above.
}

bool CSkateObject::IsTouchingSkater() const {
    return m_pTriggerVolume && std::ranges::any_of(Env().FindEach<CPlayerSkater>(), [&](const CPlayerSkater* skater) {
               return skater && skater->GetPhysics().GetCapsule()->Test(m_pTriggerVolume);
           });
}

bool CSkateObject::IntersectsObject(const CSkateObject& other) const {
    return m_pTriggerVolume && other.m_pTriggerVolume && m_pTriggerVolume->Test(other.m_pTriggerVolume);
}

const ICollisionVolume* CSkateObject::GetSolidVolume() const {
    // The model's solid takes precedence; the trigger stands in only when it is marked collidable.
    if (m_pGeometryVolume) return m_pGeometryVolume;
    return m_bTriggerCollidable ? m_pTriggerVolume.Get() : nullptr;
}

CVector3 CSkateObject::GetCenter() const {
    const ICollisionVolume* solid = GetSolidVolume();
    return solid ? solid->GetPosition() : GetPlacement().GetPos();
}

float CSkateObject::GetRadiusSquared() const {
    // Unlike GetSolidVolume, this takes the trigger even when it isn't solid. Without either
    // volume the radius counts as 1.
    const ICollisionVolume* volume = m_pGeometryVolume ? m_pGeometryVolume : m_pTriggerVolume;
    const float radius = volume ? volume->GetBoundingRadius() : 1;
    return radius * radius;
}

void CSkateObject::UpdateCollisionVolumes() {
    if (m_bTriggerCollidable && m_pTriggerVolume) m_pTriggerVolume->UpdateTransform();
    if (m_pGeometryVolume) m_pGeometryVolume->UpdateTransform();
}

bool CSkateObject::HasMoved() const {
    // A volume whose collision is switched off doesn't count, however far it has moved.
    return (IsGeometryCollisionOn() && IsMoving(m_pGeometryVolume)) ||
           (IsTriggerCollisionOn() && IsMoving(m_pTriggerVolume));
}

OrmoPtr<IAnimationComponent> CSkateObject::GetAnimationComponent() const {
    return m_pGameObject ? m_pGameObject->GetComponent<IAnimationComponent>() : nullptr;
}

OrmoPtr<IAnimationData> CSkateObject::GetFirstAnimation() const {
    const OrmoPtr<IAnimationComponent> animations = GetAnimationComponent();
    const OrmoPtr<IAnimationSlot> slot = animations ? animations->GetSlot(0) : nullptr;
    if (!slot) return nullptr;
    // FailAnimation doesn't return, so past this line the slot holds an animation, and only its
    // kind is left to check.
    if (!slot->GetAnimation()) FailAnimation(*slot);
    OrmoPtr<IAnimationData> data = QueryPtr<IAnimationData>(slot->GetAnimation());
    RequireResourceKind(data, slot->GetResourcePath(), "an IAnimationData");
    return data;
}

void CSkateObject::PlayModelAnimation(IAnimationData* animation) {
    if (!m_pModel || !animation) return;
    m_pModel->PlayAnimationData(animation);
    m_pModel->SetLoopCount(1);
    m_pModel->Run();
    // Cleared last, so that a SCENE_STOP sent while the model changes animations can't mark the
    // new one as done.
    m_bAnimDone = false;
}

void CSkateObject::PlayTempAnimation(IAnimationData* animation) {
    const OrmoPtr<IAnimationComponent> animations = GetAnimationComponent();
    // Without an animation component the model plays it directly, and then m_bAnimDone does turn
    // false.
    if (!animations || !animation) return PlayModelAnimation(animation);

    // Playing would stop the model too, but by then its SCENE_STOP would be taken for the end of the new animation.
    const bool wasDone = m_bAnimDone;
    // This can reach OnAnimationEvent, which sets m_bAnimDone and drops the former slot. The flag
    // is therefore restored below, and the explicit drop covers a stop that sent no event. The
    // slot name has to be free before AddSlot uses it again.
    if (m_pModel) m_pModel->Stop();
    DropTempAnimation();
    m_bAnimDone = wasDone;

    m_pTempAnim = animation;
    animations->AddSlot(kTempAnimationSlot, animation);
    animations->PlayAnimationByName(kTempAnimationSlot, 1);
}

void CSkateObject::DropTempAnimation() {
    // m_pTempAnim marks that the slot exists. It is emptied before the slot is removed, so a
    // nested call during the removal does nothing.
    if (!std::exchange(m_pTempAnim, nullptr)) return;
    if (const auto animations = GetAnimationComponent()) animations->RemoveSlotByName(kTempAnimationSlot);
}

void CSkateObject::ApplyActiveState() {
    const OrmoPtr<IAnimationComponent> animations = GetAnimationComponent();
    if (!IsActive()) {
        if (animations) animations->StopAnimation();
    } else if (animations) {
        // Each animation is started, not just the first, and loops until the object is made
        // inactive.
        for (uint32_t index = 0; index < animations->GetAnimationCount(); ++index) {
            animations->PlayAnimationByIndex(index, kLoopForever);
        }
    } else if (m_pGameObject && m_pModel) {
        // Without an animation component the model gets its own animation data and is stopped at
        // once, so it doesn't run by itself.
        m_pModel->PlayAnimationData(m_pModel->GetAnimationData());
        m_pModel->Stop();
    }
}

void CSkateObject::CheckAnimations() const {
    const OrmoPtr<IAnimationComponent> animations = GetAnimationComponent();
    for (uint32_t index = 0; animations && index < animations->GetSlotCount(); ++index) {
        const OrmoPtr<IAnimationSlot> slot = animations->GetSlot(index);
        if (!slot->GetAnimation()) FailAnimation(*slot);
    }
}

void CSkateObject::FailAnimation(const IAnimationSlot& slot) const {
    const std::string& path = slot.GetFailedPath();
    // An empty path, a file that exists and a missing file each get their own reason. For a
    // missing "a.anm" in slot "walk" the message ends in "animation walk could not be found. There
    // is no such file: a.anm".
    const char* reason = path.empty()           ? "The slot names no file"
                         : DataFileExists(path) ? "The file did not load"
                                                : "There is no such file";
    FatalError("Error: %s: animation %s could not be found. %s%s%s.", m_strName.c_str(), slot.GetName().c_str(), reason,
               path.empty() ? "" : ": ", path.c_str());
}

void CSkateObject::AttachEventSink() {
    if (!m_pModel) return;
    // Created once and reused, so detaching and attaching again concerns the same listener.
    if (!m_pEventSink)
        m_pEventSink = CreateObject<CEventReceiverProxy<CSkateObject>>(this, &CSkateObject::OnAnimationEvent);
    m_pModel->AddListener(m_pEventSink);
}

void CSkateObject::DetachEventSink() {
    if (m_pModel && m_pEventSink) m_pModel->RemoveListener(m_pEventSink);
}

int32_t CSkateObject::OnAnimationEvent(const Event& event) {
    if (event.Is(CLASS_SCENE, SCENE_STOP)) {
        // A stop ends the temporary animation whether it ran out or was interrupted; the event
        // can't tell the two apart here.
        DropTempAnimation();
        m_bAnimDone = true;
    }
    return kEventPassed;
}

}  // namespace zb_skateboarding
