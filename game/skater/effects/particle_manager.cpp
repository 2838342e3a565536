/*
 * Keeps a map from effect names to game objects of the level scene, each with an emitter
 * component, and hands out the emitter inside. AddEffect builds the object and RegisterEffect puts
 * it into both the map and the scene; lookups read the map alone. Starting, stopping and moving
 * need just the emitter, so those methods are static. LoadEffect and DiscardEffect join these
 * steps for an object with an effect of its own, and find the manager through the environment.
 */
#include "game/skater/effects/particle_manager.h"

#include "engine/components/render/iemitter_component.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/base/game_env.h"
#include "game/base/util/level_scene.h"

namespace zb_skateboarding {
namespace {

// Aiming needs a target point, but just its direction counts. From the origin with an `at` of (0,
// 0, 1) the target is (0, 0, 1000).
constexpr float kAimDistance = 1000;

/// Null too for an emitter whose file didn't load.
OrmoPtr<IFrame> FindFrame(const IParticleEmitter* emitter) {
    return emitter ? emitter->GetFrame() : nullptr;
}

// The environment is tested before it is used, so a call made while there is none gets null.
CParticleManager* FindLevelParticles() {
    return FindEnv() ? Env().Find<CParticleManager>() : nullptr;
}

}  // namespace

bool CParticleManager::Init() {
    return Env().GetCore();
}

bool CParticleManager::AddEffect(std::string_view name, std::string_view file, bool loop) {
    IObjectSceneFile* scene = FindLevelScene();
    // No level scene, or particles switched off, counts as success too. A caller that needs the
    // emitter has to look it up afterwards, as LoadEffect does.
    if (!scene || !AreParticlesOn()) return true;
    const OrmoPtr<IGameObject> effect = scene->CreateObject(name);
    const auto component = effect->AddComponent<IEmitterComponent>();
    component->LoadEmitter(GetArtPath(file));
    component->GetEmitter()->SetLoopCount(loop ? kLoopForever : 1);
    RegisterEffect(name, effect);
    return true;
}

void CParticleManager::RegisterEffect(std::string_view name, IGameObject* gameObject) {
    if (!gameObject || !AreParticlesOn()) return;
    // The name now leads to the new object. An earlier one stays in the scene, but neither a
    // lookup nor RemoveEffect reaches it by name any more.
    m_effects[name] = gameObject;
    if (IObjectSceneFile* scene = FindLevelScene()) scene->AddObject(gameObject);
}

OrmoPtr<IParticleEmitter> CParticleManager::CreateRegisteredEffect(std::string_view name) const {
    const OrmoPtr<IGameObject>* effect = AreParticlesOn() ? m_effects.Find(name) : nullptr;
    const auto component = effect ? (*effect)->GetComponent<IEmitterComponent>() : nullptr;
    return component ? component->GetEmitter() : nullptr;
}

void CParticleManager::RemoveEffect(std::string_view name) {
    const OrmoPtr<IGameObject>* effect = AreParticlesOn() ? m_effects.Find(name) : nullptr;
    if (!effect) return;
    // `effect` points into the map, so the scene has to let go of the object before the entry is
    // erased.
    if (IObjectSceneFile* scene = FindLevelScene()) scene->RemoveObject(*effect);
    m_effects.Erase(name);
}

void CParticleManager::StartEmitter(IParticleEmitter* emitter) {
    if (!emitter || !AreParticlesOn()) return;
    // The time goes back to zero first, so that an effect that has already played starts from its
    // beginning.
    emitter->ResetTime();
    emitter->SetEmitting(true);
    emitter->SetShown(true);
    emitter->Run();
    if (const OrmoPtr<IClump> clump = emitter->GetClump()) clump->Run();
}

void CParticleManager::StopEmitter(IParticleEmitter* emitter) {
    // The display option isn't tested here, unlike in StartEmitter: an emitter started before
    // particles were switched off can still be stopped.
    if (!emitter) return;
    emitter->SetEmitting(false);
    emitter->Stop();
    if (const OrmoPtr<IClump> clump = emitter->GetClump()) clump->Stop();
    emitter->SetShown(false);
}

void CParticleManager::SetEmitterPosition(IParticleEmitter* emitter, const CVector3& position) {
    // Replacing instead of combining means that repeated calls set the position and don't add up.
    if (const OrmoPtr<IFrame> frame = FindFrame(emitter)) frame->Translate(position, kCombineReplace);
}

void CParticleManager::AimEmitter(IParticleEmitter* emitter, const CVector3& position, const CMatrix& matrix) {
    const OrmoPtr<IFrame> frame = FindFrame(emitter);
    // With a zero `at` the target would fall on the position itself and give no direction to look
    // in.
    if (frame && !matrix.GetAt().IsZero())
        frame->LookAt(position, position + matrix.GetAt() * kAimDistance, matrix.GetUp());
}

void CParticleManager::SetEmitterVector(IParticleEmitter* emitter, const CVector3& vector) {
    if (emitter) emitter->SetMotionVector(vector);
}

OrmoPtr<IParticleEmitter> LoadEffect(std::string_view name, std::string_view file, bool loop) {
    CParticleManager* particles = FindLevelParticles();
    if (!particles) return nullptr;
    // Always true: an effect that doesn't load is logged, and registered all the same.
    (void)particles->AddEffect(name, file, loop);
    // An effect is registered even when its file didn't load, so the emitter's frame is the test
    // of success. Without one the entry is taken out again below.
    if (OrmoPtr<IParticleEmitter> emitter = particles->CreateRegisteredEffect(name); FindFrame(emitter)) return emitter;
    particles->RemoveEffect(name);
    return nullptr;
}

void DiscardEffect(std::string_view name, IParticleEmitter& emitter) {
    // Stopping comes first and needs no manager, so the emitter is stopped even when the level's
    // particles can't be found.
    CParticleManager::StopEmitter(&emitter);
    CParticleManager* particles = FindLevelParticles();
    // Comparing emitters shows whether the name still belongs to this effect. If another has been
    // registered under it, the pointers differ and the newer one stays.
    if (particles && particles->CreateRegisteredEffect(name) == &emitter) particles->RemoveEffect(name);
}

}  // namespace zb_skateboarding
