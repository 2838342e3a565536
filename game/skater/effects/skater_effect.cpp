/*
 * Builds a game object around either a model or an emitter, adds it to the level scene and moves
 * its frame to the skater at each Update. Load has to come first: without an object, Place just
 * keeps the offset, and Start, Update and SetVisible do nothing. The playing flag keeps Start and
 * Stop in pairs and is cleared by Unload. GetBasis turns the align flags into the axes that both
 * orient the object and carry its offset.
 */
#include "game/skater/effects/skater_effect.h"

#include <cmath>

#include "engine/components/anim/ianimation_component.h"
#include "engine/components/render/iemitter_component.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/game_env.h"
#include "game/base/util/level_scene.h"
#include "game/physics/skater_physics.h"
#include "game/skater/skater.h"
#include "platform/kit/render_state.h"

namespace zb_skateboarding {
namespace {

// AddAnimation names the slot with this and Start plays it by the same name, so both must use the
// one constant.
constexpr std::string_view kAnimationName = "effect";

void AddModel(IGameObject& object, IDff* data) {
    const OrmoPtr<IClump> model = Env().GetCore()->CreateClump();
    model->SetDff(data);
    model->GetFrame()->SetMatrix({});
    object.AddComponent<IGraphicComponent>()->SetGraphic(model);
}

// The blend functions weight the particle's colour by its own alpha and the colour already drawn
// by the alpha of the render target.
void AddParticles(IGameObject& object, std::string_view path) {
    const auto emitter = object.AddComponent<IEmitterComponent>();
    emitter->LoadEmitter(path);
    CheckEngineError();
    emitter->SetOrientToDirection(false);
    emitter->SetSrcBlendFunc(static_cast<uint32_t>(kit::Blend::kSourceAlpha));
    emitter->SetDstBlendFunc(static_cast<uint32_t>(kit::Blend::kDestAlpha));
}

}  // namespace

CSkaterEffect::~CSkaterEffect() {
    Unload();
}

void CSkaterEffect::Unload() {
    // The local keeps the object alive until the scene has removed it. The member is empty from
    // here on, so a second Unload finds nothing to do.
    const OrmoPtr<IGameObject> object = std::move(m_pObject);
    if (const auto scene = object ? object->GetSceneFile() : nullptr) scene->RemoveObject(object);
    m_bPlaying = false;
}

void CSkaterEffect::Load(CSkater* skater, EffectMode mode, std::string_view modelFile, std::string_view animFile) {
    // Without this the former object would stay in the scene, still drawn, with nothing left here
    // to remove it.
    Unload();
    m_skater = skater;
    IObjectSceneFile* scene = FindLevelScene();
    if (!scene) return;

    const std::string path = GetArtPath(modelFile);
    // Read in both modes, though just AddModel uses the data; AddParticles hands the path to the
    // emitter component.
    const OrmoPtr<IDff> data = LoadModelData(path);
    m_pObject = scene->CreateObject(path);
    mode == kEffectModel ? AddModel(*m_pObject, data) : AddParticles(*m_pObject, path);
    if (!animFile.empty()) AddAnimation(GetArtPath(animFile));
    scene->AddObject(m_pObject);
}

void CSkaterEffect::AddAnimation(const std::string& path) {
    const auto slot = m_pObject->AddComponent<IAnimationComponent>()->AddSlotFromPath(kAnimationName, path);
    CheckEngineError();
    // Start and Stop look for the component to decide whether there is an animation, so one with
    // an empty slot is not kept.
    if (!slot->GetAnimation()) (void)m_pObject->RemoveComponent(kComponentAnimation);  // Just added.
}

void CSkaterEffect::Place(const CVector3& offset, const CVector3& direction) {
    m_vOffset = offset;
    if (!m_pObject) return;
    const OrmoPtr<IFrame> frame = m_pObject->GetFrame();
    // PointAt takes a point and not a direction, hence the frame's own position is added.
    frame->PointAt(frame->GetMatrix().GetPos() + direction);
}

void CSkaterEffect::SetVisible(bool on) {
    if (m_pObject) m_pObject->SetVisible(on);
}

void CSkaterEffect::Start() {
    // The object is tested before the exchange, so a Start without an object leaves the flag false
    // and a later one still works.
    if (!m_pObject || std::exchange(m_bPlaying, true)) return;
    if (const auto animations = m_pObject->GetComponent<IAnimationComponent>()) {
        animations->PlayAnimationByName(kAnimationName, kLoopForever);
    }
    if (const auto emitter = m_pObject->GetComponent<IEmitterComponent>()) emitter->Play();
}

void CSkaterEffect::Stop() {
    // The flag is set just where an object exists, and Unload clears both, so past this line the
    // object needs no test.
    if (!std::exchange(m_bPlaying, false)) return;
    if (const auto animations = m_pObject->GetComponent<IAnimationComponent>()) animations->StopAnimation();
    if (const auto emitter = m_pObject->GetComponent<IEmitterComponent>()) emitter->Stop();
}

void CSkaterEffect::Update() {
    const OrmoPtr<CSkater> skater = m_skater.Lock();
    // A hidden effect isn't moved. It is brought to the skater by the first Update after it is
    // shown.
    if (!skater || !m_pObject || !m_pObject->IsVisible()) return;
    CMatrix placement = GetBasis(*skater);
    // The offset turns with the basis. With no flags set the axes are the world's, and (0, 50, 0)
    // is 50 straight above the skater; aligned to a surface it is 50 along the normal.
    placement.SetPos(skater->GetPhysics().GetPosition() + Rotated(m_vOffset, placement));
    m_pObject->GetFrame()->SetMatrix(placement);
}

// The rows right, up and at make a rotation only when right = up x at. Taken the other way round, at x up, right
// would point to the skater's left: the effect would be drawn mirrored, its faces inside out.
CMatrix CSkaterEffect::GetBasis(const CSkater& skater) const {
    const CVector3 up = m_uAlignFlags & kAlignToSurface ? skater.GetPhysics().GetSurfaceNormal() : kAxisY;
    if (m_uAlignFlags & kAlignToHeading) {
        const CVector3 at = skater.GetModel()->GetFrame()->GetWorldMatrix().GetAt();
        return {Cross(up, at), up, at, {}};
    }
    // The world axis that lies flatter on the surface; on level ground, Z.
    const CVector3 axis = std::abs(up.z) <= std::abs(up.x) ? kAxisZ : kAxisX;
    // The chosen axis is never parallel to a unit `up`, so the product isn't zero, but it can be
    // shorter than 1. For up = (0.48, 0.8, 0.36) the axis is Z and the product (0.8, -0.48, 0) has
    // a length of about 0.93, hence the normalizing.
    const CVector3 right = Normalized(Cross(up, axis));
    return {right, up, Cross(right, up), {}};
}

}  // namespace zb_skateboarding
