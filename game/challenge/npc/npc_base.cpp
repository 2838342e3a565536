#include "game/challenge/npc/npc_base.h"

#include <algorithm>

#include "engine/components/anim/ianimation_component.h"
#include "engine/components/render/igraphic_component.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/scene/object/igame_object.h"
#include "game/base/game_env.h"
#include "game/base/hud_view.h"
#include "game/base/input/input_mgr.h"
#include "game/base/options/display_options.h"
#include "game/base/tricks/trick_table.h"
#include "game/base/util/resources.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/physics/skater_physics.h"
#include "game/save/save_load.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "game/world/objects/spawn.h"

namespace zb_skateboarding {
namespace {

constexpr ActionId kTalkAction = ACTION_SKATER_STATE_GRAB;
constexpr ActionId kAcceptAction = ACTION_SKATER_STATE_CROUCH_JUMP;
constexpr ActionId kDeclineAction = ACTION_SKATER_STATE_KICK_FLIP;
/// A rider who rides at someone is steered round her and rolls on through her ring in a fraction of a second; the talk
/// stays open for so long after he has left it that he can still press the key on seeing the prompt.
constexpr float kTalkLingerSeconds = 1.5f;

std::string GetCharacterPath(const std::string& file) {
    return GetArtPath("models/NPC/" + file);
}

bool IsNearACamera(const CVector3& position) {
    constexpr float kShadowDistance = 1800;  // cm
    return std::ranges::any_of(Env().FindEach<CCamera>(), [&](const CCamera* camera) {
        return camera && camera->GetViewVectors().position.Distance(position) < kShadowDistance;
    });
}

/// The mouse buttons share actions with the keys, but never answer.
bool IsAnswer(const ActionArgs& args) {
    return args.event.eventClass != CLASS_MOUSE && Env().GetHUD() && Env().GetHUD()->IsChallengeDialogActive();
}

}  // namespace

CNPCBase::~CNPCBase() {
    if (m_pModel) m_pModel->EnableShadow(false, nullptr);
    SetChallenge(nullptr);
}

bool CNPCBase::Init(IGameObject* gameObject) {
    if (!gameObject) return false;
    SetGameObject(gameObject);
    m_vHome = GetPlacement().GetPos();
    BuildModel();
    AddIdleAnimation();
    if (!CWorldObject::Init(gameObject)) return false;

    if (m_pTriggerVolume) m_pTriggerVolume->SetFrame(&gameObject->GetFrame()->GetMatrix());
    Refile();
    return true;
}

void CNPCBase::Update(float seconds) {
    CSkateObjectMgr::Update(seconds);
    // Contacts come only while the skater moves: one who stops in reach, or is put there after a challenge, is offered
    // the talk as well.
    if (IsFirstPlayerInReach()) {
        m_secondsOutOfReach = 0;
        m_resetsInReach = Env().Get<CPlayerSkater>().GetPhysics().GetResetCount();
        OfferTalk();
    } else {
        m_secondsOutOfReach += seconds;
    }
    // A shadow is drawn into its texture in every frame, which is too dear for someone who can hardly be seen.
    const bool wantsShadow = m_pModel->GetDff() && DisplayOptions().GetShadowsOn() && IsNearACamera(m_vHome);
    if (std::exchange(m_hasShadow, wantsShadow) != wantsShadow)
        m_pModel->EnableShadow(wantsShadow, Env().GetLevel().world);
}

void CNPCBase::BuildModel() {
    m_pGameObject->AddComponent(kComponentGraphic);
    m_pModel = FindModel(m_pGameObject);
    if (!m_pModel) {
        m_pModel = Env().GetCore()->CreateClump();
        m_pGameObject->GetComponent<IGraphicComponent>()->SetGraphic(m_pModel);
    }
    MergeIntoModel(*m_pModel, LoadParts());
}

std::vector<OrmoPtr<IDff>> CNPCBase::LoadParts() const {
    const CUncachedLoads uncached;  // each character recolours its own materials
    std::vector<OrmoPtr<IDff>> parts;
    for (const std::string& file : CObjectVariables(m_pGameObject).GetNumbered("kid_part")) {
        const std::string path = GetCharacterPath(file);
        RequireObjectFile(*m_pGameObject, path);
        parts.push_back(LoadModelData(path));
    }
    return parts;
}

void CNPCBase::AddIdleAnimation() {
    const std::string file = CObjectVariables(m_pGameObject).GetString("idle_anim");
    if (file.empty()) return;
    m_pGameObject->AddComponent(kComponentAnimation);
    GetAnimationComponent()->AddSlot(file, LoadAnimationData(GetCharacterPath(file)));
}

void CNPCBase::SetShown(bool on) {
    CWorldObject::SetShown(on);
}

void CNPCBase::ReturnHome() {
    CMatrix placement = GetPlacement();
    placement.SetPos(m_vHome);
    if (m_pGameObject) m_pGameObject->GetFrame()->SetMatrix(placement);
}

void CNPCBase::SetChallenge(CChallenge* challenge) {
    m_pChallenge = challenge;
    if (!challenge) m_challengeScene.Reset();
}

LockState CNPCBase::GetLockState() const {
    return GetTourLockState(m_strChallenge);
}

bool CNPCBase::OnTrigger(ISceneElement* other) {
    if (GetEngagedNPC()) return false;
    if (IsFirstPlayerModel(other)) OfferTalk();
    return true;
}

bool CNPCBase::IsFirstPlayerInReach() const {
    const CPlayerSkater* skater = Env().Find<CPlayerSkater>();
    return m_pTriggerVolume && skater && skater->GetPhysics().GetCapsule()->Test(m_pTriggerVolume);
}

bool CNPCBase::IsTalkOpen() const {
    if (!IsFirstPlayerFree()) return false;
    // A skater who was put somewhere else has not ridden on.
    const bool rodeOn = m_resetsInReach == Env().Get<CPlayerSkater>().GetPhysics().GetResetCount();
    return (rodeOn && m_secondsOutOfReach < kTalkLingerSeconds) || IsFirstPlayerInReach();
}

bool CNPCBase::IsFirstPlayerFree() const {
    const CPlayerSkater* skater = Env().Find<CPlayerSkater>();
    return skater && !GetEngagedNPC() && IsActive() && !skater->IsSkitching() && !FindTrick(skater->GetStateId());
}

void CNPCBase::OfferTalk() {
    IHud* hud = Env().GetHUD();
    if (!hud || hud->IsChallengeDialogActive() || !IsTalkOpen()) return;
    // One who has ridden on from another, whose prompt still lingers, is offered the talk of the one he has reached.
    const bool takesOver = hud->IsChallengePromptLingering() && IsFirstPlayerInReach();
    if (hud->IsChallengePromptShown() && !takesOver) return;
    Engage();
    hud->ShowChallengePrompt(true, this, IsInfoSpot());
}

void CNPCBase::Engage() {
    CInputMgr& input = *Env().GetInputMgr();
    if (m_pActionMap && input.IsActionMapActive(m_pActionMap)) return;

    m_pActionMap = CreateObject<CActionMap>(IsInfoSpot() ? "CNPCInfoSpot" : "CNPCBase");
    m_pActionMap->Bind(input, kTalkAction, nullptr, MakeActionFunctor(this, &CNPCBase::Talk));
    if (const LockState state = GetLockState(); state != kLockHidden && state != kLockNotSelectable) {
        m_pActionMap->Bind(input, kAcceptAction, MakeActionFunctor(this, &CNPCBase::OnJumpPressed),
                           MakeActionFunctor(this, &CNPCBase::Accept));
    }
    // Bound already, so that the map doesn't change while it is being dispatched; it acts only on an open dialog.
    m_pActionMap->Bind(input, kDeclineAction, nullptr, MakeActionFunctor(this, &CNPCBase::Decline));
    input.AddActionMap(m_pActionMap);
}

void CNPCBase::RemoveActionMap() {
    if (m_pActionMap) Env().GetInputMgr()->RemoveActionMap(m_pActionMap);
}

void CNPCBase::GiveInputBack() {
    // Not simply the top layer: a cut scene of the talk may have put its own above.
    Env().GetInputMgr()->RemoveActionMapLayer(*m_pActionMap);
}

int32_t CNPCBase::Talk(ActionId, const ActionArgs&) {
    // The HUD keeps the prompt, and this map, for as long as the prompt can be seen.
    if (!Env().GetHUD() || !Env().GetHUD()->IsChallengePromptShown() || !IsFirstPlayerFree()) return kEventPassed;
    if (const auto animations = GetAnimationComponent()) animations->StopAnimation();
    ReleaseEngagedNPC();
    Env().Get<CPlayerSkater>().ResetToReady(kResetForInterruption);
    SetEngagedNPC(this);

    Engage();
    RemoveActionMap();  // from the skater's layer, into one of its own
    Env().GetInputMgr()->PushActionMapLayer(m_pActionMap);
    m_bJumpPressed = false;
    PostChallengeEvent(CHALLENGE_EVENT_ISSUE);
    ReturnHome();
    OnTalk();
    return kEventConsumed;
}

int32_t CNPCBase::OnJumpPressed(ActionId action, const ActionArgs& args) {
    if (args.event.eventClass == CLASS_MOUSE) return kEventPassed;
    if (m_pChallenge) m_bJumpPressed = true;
    if (m_strChallengeFile.empty()) Decline(action, args);
    return kEventConsumed;
}

int32_t CNPCBase::Accept(ActionId, const ActionArgs& args) {
    if (!IsAnswer(args) || !std::exchange(m_bJumpPressed, false)) return kEventPassed;
    OnAccept();
    GiveInputBack();
    if (const OrmoPtr<CChallenge> challenge = m_pChallenge) {
        ApplyActiveState();
        challenge->SetObjectsActive(false);
        challenge->SetActive(true);
    }
    PostChallengeEvent(CHALLENGE_EVENT_ACCEPT);
    return kEventConsumed;
}

int32_t CNPCBase::Decline(ActionId, const ActionArgs& args) {
    if (!IsAnswer(args) || GetEngagedNPC() != this) return kEventPassed;
    OnDecline();
    ApplyActiveState();
    GiveInputBack();
    SetChildrenActive(kTypeCleanup, true);

    if (GetLockState() == kLockNotSelectable) {
        PostChallengeEvent(CHALLENGE_EVENT_CONTINUE);
    } else {
        PostChallengeEvent(IsInfoSpot() ? CHALLENGE_EVENT_DECLINE_INFOSPOT : CHALLENGE_EVENT_DECLINE);
    }
    if (m_pChallenge) PlayDeclineScenes();
    ReleaseEngagedNPC();
    return kEventConsumed;
}

void CNPCBase::PlayDeclineScenes() {
    m_pChallenge->SetObjectsActive(false);
    m_pChallenge->FinishDeclineScenes();
    const OrmoPtr<CSkateObject> group = m_pChallenge->FindByName("decline");
    if (const OrmoPtr<CSpawn> spawn = group ? group->Find<CSpawn>("spawn_") : nullptr) spawn->SpawnSkater(0);
}

void CNPCBase::PostChallengeEvent(ChallengeEventType type) const {
    PostGameEvent(*this, CLASS_CHALLENGE, type, 1, MakePayload(m_strChallenge));
}

}  // namespace zb_skateboarding
