/*
 * Loads a particle effect for a level object and starts or stops it as the object is switched.
 * Init loads the emitter, Update moves it to the object's placement, and SetActive goes through
 * SetShown, which does the starting and stopping. The destructor discards the effect under
 * m_strName, the name it was loaded with.
 */
#include "game/world/objects/emitter_object.h"

#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "game/base/util/game_util.h"
#include "game/skater/effects/particle_manager.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "platform/kit/render_state.h"

namespace zb_skateboarding {

CEmitterObject::~CEmitterObject() {
    // Init can fail before it has loaded an effect, and then there is nothing to discard.
    if (m_pEmitter) DiscardEffect(m_strName, *m_pEmitter);
}

bool CEmitterObject::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    // Checked whether the level shows particles or not.
    const std::string file = GetCommonEmitterPath(variables.GetString("resourcePath"));
    RequireObjectFile(*gameObject, GetArtPath(file));
    if (!AreParticlesOn() || !CWorldObject::Init(gameObject)) return false;

    m_pEmitter = LoadEffect(m_strName, file, ParseBool(variables.GetString("loop")));
    if (!m_pEmitter) return false;

    // A text that gives no matrix leaves the emitter at a default CMatrix until Update places it.
    m_pEmitter->GetFrame()->SetMatrix(ParseMatrix(variables.GetString("trans_matrix")).value_or(CMatrix()));
    // Source alpha with a destination factor of one makes the blending additive: particles
    // brighten what is behind them.
    m_pEmitter->SetSrcBlendFunc(static_cast<uint32_t>(kit::Blend::kSourceAlpha));
    m_pEmitter->SetDstBlendFunc(static_cast<uint32_t>(kit::Blend::kOne));
    // The factory sets the active flag before Init, when there is no emitter to start, so the
    // start is made up for here.
    if (IsActive() && m_bStartVisible) CParticleManager::StartEmitter(m_pEmitter);
    return true;
}

void CEmitterObject::Update(float) {
    if (m_pEmitter) m_pEmitter->GetFrame()->SetMatrix(GetPlacement());
}

void CEmitterObject::SetActive(bool on) {
    CWorldObject::SetActive(on);
    SetShown(on);
}

void CEmitterObject::SetShown(bool on) {
    CSkateObject::SetShown(on);
    on ? CParticleManager::StartEmitter(m_pEmitter) : CParticleManager::StopEmitter(m_pEmitter);
}

}  // namespace zb_skateboarding
