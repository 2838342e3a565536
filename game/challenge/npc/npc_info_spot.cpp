/*
 * Shows a text while the game is paused, and remembers in the tour that it has been read. Init
 * picks the names, sets the model to the viewed or unviewed look and starts the sparkle. A talk
 * opens the dialog, records the spot and pauses; closing it comes through OnDecline, which updates
 * the look and resumes the game.
 */
#include "game/challenge/npc/npc_info_spot.h"

#include "engine/core/io/text.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/iparticle_emitter.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/game_env.h"
#include "game/base/game_menus.h"
#include "game/base/hud_view.h"
#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"
#include "game/skater/effects/particle_manager.h"
#include "game/world/level_object_refusal.h"
#include "game/world/object_variables.h"
#include "platform/kit/atomic.h"

namespace zb_skateboarding {
namespace {

// The model's atomics; the two before these are always shown.
constexpr uint32_t kViewedPart = 2;
constexpr uint32_t kUnviewedPart = 3;

void ShowPart(IClump& model, uint32_t index, bool shown) {
    // An index for which the model gives no atomic is passed over.
    if (const OrmoPtr<IAtomic> part = model.GetAtomics()->Get(index))
        part->GetRwAtomic()->SetFlag(kit::kAtomicRender, shown);
}

}  // namespace

CNPCInfoSpot::~CNPCInfoSpot() {
    // The effect is given back under the name that StartSparkle loaded it with, so m_strChallenge
    // must not change after Init.
    if (m_pSparkle) DiscardEffect(m_strChallenge, *m_pSparkle);
}

bool CNPCInfoSpot::Init(IGameObject* gameObject) {
    if (!CNPCBase::Init(gameObject)) return false;
    const CObjectVariables variables(gameObject);
    // Two names are kept. m_strChallenge selects the text, and "challenge_type" can replace it;
    // m_strInfoFile stays the file and is what the tour stores. Spots that share a text but differ
    // in file are therefore remembered separately.
    m_strChallenge = m_strInfoFile = variables.GetString("challenge_file");
    variables.Read("challenge_type", m_strChallenge);
    // What the spot says is its text in "challenges.xml": without one the player would read an empty box.
    if (!MenuOptions().FindChallengeInfo(m_strChallenge))
        RefuseLevelObject(*gameObject,
                          Format("shows the text \"%s\", which challenges.xml lacks.", m_strChallenge.c_str()));

    const CTourData* tour = SaveLoad().GetCurrentTour();
    // Without a tour the spot starts as unviewed.
    m_bViewed = tour && tour->HasInfoSpot(m_strInfoFile);
    ShowViewedState();
    StartSparkle();
    return true;
}

void CNPCInfoSpot::ShowViewedState() {
    // kViewedPart is 2, so the loop covers atomics 0 and 1. Of atomics 2 and 3 exactly one is then
    // switched on.
    for (uint32_t part = 0; part < kViewedPart; ++part) ShowPart(*m_pModel, part, true);
    ShowPart(*m_pModel, kViewedPart, m_bViewed);
    ShowPart(*m_pModel, kUnviewedPart, !m_bViewed);
}

void CNPCInfoSpot::StartSparkle() {
    m_pSparkle = LoadEffect(m_strChallenge, GetCommonEmitterPath(kInfoSpotEmitterFile), /*loop=*/true);
    if (!m_pSparkle) return;
    m_pSparkle->GetFrame()->SetMatrix(GetPlacement());
    CParticleManager::StartEmitter(m_pSparkle);
}

void CNPCInfoSpot::OnTalk() {
    Env().GetHUD()->ShowChallengeDialog(true, m_strChallenge);
    if (CTourData* tour = SaveLoad().GetCurrentTour()) tour->AddInfoSpot(m_strInfoFile);
    // The model keeps its old look until OnDecline calls ShowViewedState. Without a tour this flag
    // is the only record, and it goes with the object.
    m_bViewed = true;
    if (IGameMenus* menu = Env().GetMenuManager()) menu->PauseGame(/*openMenu=*/false);
}

void CNPCInfoSpot::OnDecline() {
    ShowViewedState();
    if (IGameMenus* menu = Env().GetMenuManager()) menu->ResumeGame(/*withSound=*/false);
}

}  // namespace zb_skateboarding
