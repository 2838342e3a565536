/*
 * Joins a skater to a human player, whose number selects the input manager, the control files, the
 * place at the start and the camera. Init loads the character, places it, binds the controls and
 * last creates the object that turns input into commands; Drive then runs that object. Landed
 * combos go from here to the trick list, the tour's records and the hall of fame. Two free
 * functions at the end find the player that a scene element belongs to.
 */
#include "game/skater/player_skater.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "engine/render/model/iclump.h"
#include "game/base/challenge_in_play.h"
#include "game/base/game_env.h"
#include "game/base/input/control_sets.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/menu_options.h"
#include "game/base/tricks/trick_manager.h"
#include "game/physics/skater_physics.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/skater_controls.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

/// The second player starts this far to the right of the first.
constexpr float kSecondPlayerOffset = 200;

// Answers 0 when the combo has no trick of the family, which leaves a stored record unchanged in
// KeepTourRecords.
float GetBestPoints(std::span<const TrickRecord> tricks, IdRange family) {
    float best = 0;
    for (const TrickRecord& record : tricks) {
        if (family.Contains(record.trick)) best = std::max(best, record.points);
    }
    return best;
}

// Each record can only rise: with 500 stored, a combo of 300 leaves 500. The scores by family take
// the best single trick and not the combo's total.
void KeepTourRecords(CTourData& tour, std::span<const TrickRecord> tricks, uint32_t points) {
    tour.SetLargestComboSize(std::max(tour.GetLargestComboSize(), static_cast<uint32_t>(tricks.size())));
    tour.SetHighComboScore(std::max(tour.GetHighComboScore(), points));
    tour.SetHighGrindScore(std::max(tour.GetHighGrindScore(), GetBestPoints(tricks, kGrindTricks)));
    tour.SetHighLipScore(std::max(tour.GetHighLipScore(), GetBestPoints(tricks, kLipTricks)));
    tour.SetHighFlatlandScore(std::max(tour.GetHighFlatlandScore(), GetBestPoints(tricks, kManualTricks)));
}

}  // namespace

bool CPlayerSkater::Init(IWorld& world, uint32_t player) {
    // The number later picks per-player objects such as the input manager, so it is checked before
    // anything uses it.
    ORMO_CHECK_MSG(player < kMaxPlayers, "player %u of %u", player, kMaxPlayers);
    m_player = player;
    CCustomSkaterManager& customSkaters = Env().Get<CCustomSkaterManager>();
    const int32_t character = customSkaters.SyncCurrentSkater(player);
    if (!Load(world, character, CMenuOptions::GetCharacterFileName(character))) return false;
    // Just the custom skater takes its skills from the custom skater manager, and just for it is
    // the list of unique tricks built.
    if (character == kCustomSkater) {
        for (uint32_t skill = 0; skill < kSkillCount; ++skill)
            SetSkill(static_cast<Skill>(skill), static_cast<float>(customSkaters.GetSkills()[skill]));
        MenuOptions().GetTrickManager().BuildCustomSkaterUniqueTricks();
    }
    PlaceAtStart();
    LoadControls();
    // Made last. Until then GetActionMap answers null and GetJumpCharge 0, as they also do after a
    // failed load.
    m_controls = CreateObject<CSkaterControls>(*this, GetCommands(), *GetInputMgr());
    return true;
}

void CPlayerSkater::LoadControls() {
    GetInputMgr()->Init(CLASS_KEYBOARD, 0);
    // Files are loaded on top of what is bound, so without this a second call would leave the old
    // control set's bindings beside the new ones.
    GetInputMgr()->ClearBindings();
    const std::string& folder = Env().GetPaths().m_strXMLPath;
    // Shipped data: a fault in it is fatal.
    if (m_player == 0) (void)GetInputMgr()->LoadBindings(folder + "controls.xml");
    // The first player gets two files, "controls.xml" and then the chosen control set. The second
    // gets "c_player2.xml" alone.
    const std::string fileName = m_player == 0 ? GetControlSetFile(MenuOptions().GetControlSet()) : "c_player2.xml";
    // Shipped data: a fault in it is fatal.
    (void)GetInputMgr()->LoadBindings(folder + fileName);
}

void CPlayerSkater::PlaceAtStart() {
    CSkaterPhysics& body = GetPhysics();
    // The first Reset names neither position nor direction and brings the body to the start, from
    // which the second player's place is measured. The number is the factor: player 0 moves by 0,
    // player 1 by 200. The second Reset then sets that position.
    body.Reset(nullptr, nullptr, &kAxisY);
    const CVector3 position =
        body.GetPosition() + Cross(body.GetForward(), kAxisY) * kSecondPlayerOffset * static_cast<float>(m_player);
    body.Reset(&position);
}

void CPlayerSkater::Respawn() {
    ResetToReady(kResetForPlacement);
    const OrmoPtr<IChallengeInPlay> challenge = Env().GetChallengeInPlay();
    // A challenge may place the player itself. The level's start serves when there is none or when
    // it declines.
    if (!challenge || !challenge->SpawnPlayer()) PlaceAtStart();
}

void CPlayerSkater::OnResetAction() {
    const OrmoPtr<IChallengeInPlay> challenge = Env().GetChallengeInPlay();
    // A challenge already won is not restarted, and the player isn't respawned.
    if (challenge && challenge->Succeeded()) return ResetToReady(kResetForPlacement);
    // Restarted before Respawn, which asks the same challenge to place the player.
    if (challenge) challenge->Restart();
    Respawn();
}

CInputMgr* CPlayerSkater::GetInputMgr() const {
    return Env().GetInputMgr(m_player);
}

CActionMap* CPlayerSkater::GetActionMap() const {
    return m_controls ? m_controls->GetActionMap() : nullptr;
}

float CPlayerSkater::GetJumpCharge() const {
    return m_controls ? m_controls->GetJumpCharge() : 0;
}

void CPlayerSkater::Drive(float seconds) {
    // Uses the controls without a test, so Init must have succeeded before the skater is driven.
    m_controls->Update(seconds);
}

void CPlayerSkater::OnComboLanded(std::span<const TrickRecord> tricks, uint32_t points) {
    // The tour and its records are the first player's.
    if (m_player != 0) return;
    for (const TrickRecord& record : tricks) {
        // A trick that FindTrick doesn't know can't be marked, but it still counts towards the
        // combo's size below.
        if (FindTrick(record.trick)) MenuOptions().GetTrickManager().MarkTrickPerformed(record.trick);
    }
    // The tour's records need a current tour. The hall of fame gets the combo either way.
    if (CTourData* tour = SaveLoad().GetCurrentTour()) KeepTourRecords(*tour, tricks, points);
    HallOfFame().SubmitRecord(kHOFComboScore, static_cast<float>(points));
    HallOfFame().SubmitRecord(kHOFComboSize, static_cast<float>(tricks.size()));
}

void CPlayerSkater::OnPlaced() {
    // The skater has jumped to a new place, so the camera goes there at once. The player may have
    // no camera, hence the test.
    if (CCamera* camera = Env().Find<CCamera>(m_player)) camera->SnapToTarget();
}

void CPlayerSkater::ChangeCameraState(int32_t cameraStateId) {
    // A cut scene keeps the camera, whatever the skater does meanwhile.
    CCamera* camera = Env().Find<CCamera>(m_player);
    if (camera && camera->GetStateId() != kCameraFollowData) camera->ChangeState(cameraStateId);
}

CPlayerSkater* FindPlayerByModel(const ISceneElement* element) {
    for (CPlayerSkater* skater : Env().FindEach<CPlayerSkater>()) {
        // The element is tested because a null one would otherwise match a skater that has no
        // model.
        if (element && skater && skater->GetModel() == element) return skater;
    }
    return nullptr;
}

bool IsFirstPlayerModel(const ISceneElement* element) {
    const CPlayerSkater* skater = FindPlayerByModel(element);
    // The first test matters: with no skater found and no player in the environment, two nulls
    // would compare equal.
    return skater && skater == Env().Find<CPlayerSkater>();
}

}  // namespace zb_skateboarding
