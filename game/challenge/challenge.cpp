/*
 * Runs a challenge from its loading to its result. Init reads the variables and prepares the
 * scenes; once started, Update feeds the conditions while the challenge is active and only a
 * preview while it is not. A verdict reaches OnVerdict first, which notes in m_respawnDue whether
 * a slip is forgiven, and the switching off that follows makes SetActive choose between
 * RespawnWithoutFailing and End. End reports to the HUD, the sound and the tour. Saving a win
 * there runs further frames, so the entry points hold a reference to the challenge and Update
 * refuses to nest.
 */
#include "game/challenge/challenge.h"

#include <algorithm>

#include "engine/scene/object/igame_object.h"
#include "game/audio/music_manager.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/data/name_tables.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/game_menus.h"
#include "game/base/hud_view.h"
#include "game/base/options/menu_options.h"
#include "game/challenge/conditions/condition_groups.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/challenge/results.h"
#include "game/challenge/scenes/cut_scenes_mgr.h"
#include "game/save/hall_of_fame.h"
#include "game/save/save_load.h"
#include "game/skater/player_skater.h"
#include "game/world/level_access.h"
#include "game/world/object_variables.h"
#include "game/world/objects/skitch.h"
#include "game/world/objects/spawn.h"

namespace zb_skateboarding {
namespace {

constexpr std::string_view kFinalChallenge = "SKA_B_1";
constexpr std::string_view kObjectGroup = "objects";
constexpr uint32_t kProSkillPoints = 1;
constexpr uint32_t kBossSkillPoints = 2;

// Must stay in the order of ChallengeType, because ParseChallengeType turns the index into the
// value: "CHALLENGE_TYPE_BOSS" stands at index 2 and gives 2. Text that is not listed gives
// kChallengeTypeUnknown, which is 7.
constexpr std::string_view kTypeNames[] = {"CHALLENGE_TYPE_ROOKIE", "CHALLENGE_TYPE_PRO",  "CHALLENGE_TYPE_BOSS",
                                           "CHALLENGE_TYPE_LEGEND", "CHALLENGE_TYPE_INFO", "CHALLENGE_TYPE_NONE"};

ChallengeType ParseChallengeType(std::string_view text) {
    const auto found = std::ranges::find(kTypeNames, text);
    return found != std::end(kTypeNames) ? static_cast<ChallengeType>(found - kTypeNames) : kChallengeTypeUnknown;
}

/// A pickup is a manager too, but with a model of its own it is more than its children.
CSkateObjectMgr* AsGroup(CSkateObject& object) {
    return object.GetModel() ? nullptr : object.QueryInterface<CSkateObjectMgr>();
}

void SwitchMusic(TrackList list) {
    Env().Get<CMusicManager>().SetTrackList(list);
    Env().Get<CMusicManager>().PlayNextTrack();
}

}  // namespace

bool CChallenge::Init(IGameObject* gameObject) {
    ListenForContacts();
    ReadVariables(gameObject);
    if (!CConditionsMgr::Init(gameObject)) return false;
    EnsureDefaultCut();

    const LockState state = GetTourLockState(m_strChallengeName);
    // The giver of a challenge that the tour still hides must neither act nor be seen.
    if (const auto giver = GetChildByType(kTypeNPC); giver && state == kLockHidden) {
        giver->SetActive(false);
        giver->SetShown(false);
    }
    // With the win already in the tour, things have to stand as the scenes of the win result would
    // leave them.
    if (state == kLockCompleted) FinishResultScenes(kTypeWinResult);
    return true;
}

void CChallenge::ReadVariables(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    variables.Read("name", m_strChallengeName);
    m_eChallengeType = ParseChallengeType(variables.GetString("challengeType"));
    for (const std::string& name : variables.GetNames()) {
        // A trick that isn't known is entered as 0, not skipped, so Start still posts a hint for
        // it.
        if (name.starts_with("trick")) m_TrickIds.push_back(FindNamedId(variables.GetString(name)).value_or(0));
        if (name.starts_with("action")) m_ActionIds.push_back(CDataLoader::GetEventId(variables.GetString(name)).code);
    }
}

void CChallenge::EnsureDefaultCut() {
    // A challenge without cut scenes of its own gets an empty manager, so the next line has
    // something to add the default cut to.
    if (!GetChildByType(kTypeCutScenes)) AddChild(CreateObject<CCutScenesMgr>());
    QueryPtr<CCutScenesMgr>(GetChildByType(kTypeCutScenes))->AddDefaultCut();
}

// The "objects" and "cameras" groups also go into m_HeldObjects, through which AdvanceObjects and
// RenderObjects reach them. Both begin inactive; SwitchObjectGroup turns the objects on later.
// Names that fit no prefix here are left to the base class.
OrmoPtr<CSkateObject> CChallenge::CreateChild(std::string_view name) {
    if (name.starts_with("npc_")) {
        const OrmoPtr<CNPC> giver = CreateObject<CNPC>();
        giver->SetOwningChallenge(this);
        return giver;
    }
    if (name.starts_with(kObjectGroup)) {
        const OrmoPtr<CSkateObjectMgr> group = CreateObject<CSkateObjectMgr>();
        group->ListenForContacts();
        group->SetActive(false);
        return m_HeldObjects.emplace_back(group);
    }
    if (name.starts_with("decline")) return CreateObject<CSkateObjectMgr>();
    if (name.starts_with("cameras")) return m_HeldObjects.emplace_back(CreateInactive<CCameraObjectMgr>());
    return CConditionsMgr::CreateChild(name);
}

// Cut scenes play during the talk, before the challenge is active, and End switches the cleanup on
// after it has been active. Neither may follow the challenge's own switching, so both are exempt.
bool CChallenge::MayToggleChild(const CSkateObject& child) const {
    return CConditionsMgr::MayToggleChild(child) && child.GetType() != kTypeCutScenes &&
           child.GetType() != kTypeCleanup;
}

void CChallenge::Update(float seconds) {
    // Saving a win runs frames within this one, and those may have the character let go of the challenge.
    if (!m_bStarted || m_updating) return;
    // Without this reference the object could be gone by the time m_updating is cleared.
    const OrmoPtr<CChallenge> keepAlive = this;
    m_updating = true;
    if (IsActive()) {
        CConditionsMgr::Update(seconds);
    } else {
        UpdatePreview(seconds);
    }
    m_updating = false;
}

// Serves the frames in which the challenge is started but not active, as SetStarted(true) brings
// about. Conditions are not updated here, so nothing can be won or lost. Power-ups are switched
// off again in each of these frames.
void CChallenge::UpdatePreview(float seconds) {
    (void)RotateYawIfType(kTypePickUp, seconds);  // Always true.
    for (const ObjectType type : {kTypeCutScenes, kTypeCleanup}) {
        ForEachChild([&](CSkateObject& child) {
            if (child.GetType() == type && child.IsUpdating()) child.Update(seconds);
        });
    }
    if (const auto group = FindByName(kObjectGroup); group && group->IsUpdating()) group->Update(seconds);
    SetChildrenActive(kTypePowerUp, false);
}

bool CChallenge::OnVerdict(Verdict verdict) {
    // A forgiven slip starts the challenge again, even when the same frame has also completed it.
    m_respawnDue = ForgivesTheLoss();
    if (verdict == Verdict::kWon && FindEngagedChallenge() == this) {
        // Has to be asked now: RecordWin sets the lock state to completed, after which a first win
        // could no longer be told from a repeated one.
        m_bFirstWin = GetTourLockState(m_strChallengeName) != kLockCompleted;
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_SUCCESS, 1, MakePayload(m_strChallengeName));
    }
    return !m_respawnDue;
}

/// Running out of time and leaving the area are never forgiven.
bool CChallenge::ForgivesTheLoss() {
    const auto result = Find<CFailResult>("fail_result");
    const auto group = Find<CFailConditions>("fail_conditions");
    if (!result || !result->RespawnsWithoutFailing() || !group) return false;
    const std::string& reason = group->GetFailReason();
    // The fail group clears its reason when switched on and fills it only when one of its
    // conditions ends. A win without a slip, or a failure that came from elsewhere, therefore
    // leaves it empty and is not forgiven.
    return !reason.empty() && reason != kTimeConditionName && !reason.starts_with("leave");
}

void CChallenge::SetActive(bool on) {
    const OrmoPtr<CChallenge> keepAlive = this;
    CConditionsMgr::SetActive(on);
    if (on) {
        Start();
    } else if (std::exchange(m_respawnDue, false)) {
        return RespawnWithoutFailing();
    }
    // The state decides here, not the argument: a challenge that isn't active after being switched
    // on goes on to End.
    if (IsActive()) return SwitchMusic(kTrackListChallenge);
    End();
}

void CChallenge::Start() {
    m_bStarted = true;
    SwitchObjectGroup(true);
    // Without a spawn the skater is left where the challenge was taken up.
    (void)SpawnPlayer();
    for (const uint32_t action : m_ActionIds)
        PostGameEvent(*this, CLASS_HUD, kHudAddInputHint, static_cast<float>(action));
    for (const int32_t trick : m_TrickIds) PostGameEvent(*this, CLASS_HUD, kHudAddTrickHint, static_cast<float>(trick));
}

void CChallenge::RespawnWithoutFailing() {
    // Calls the base class directly. After a slip End has not run, so the hints, the music and the
    // objects are still in place, and going through this class's SetActive would run Start and
    // post the hints a second time.
    CConditionsMgr::SetActive(true);
    Env().Get<CPlayerSkater>().ResetToReady(kResetForPlacement);
    // Without a spawn the skater is left where the reset put it.
    (void)SpawnPlayer();
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_RESTART, kRestartedAfterSlip);
}

void CChallenge::End() {
    const bool success = Succeeded();
    // Saving the win runs frames, and in them the HUD's stamp lets go of the character.
    const OrmoPtr<CNPC> giver = FindEngagedChallenge() == this ? FindEngagedCharacter() : nullptr;
    PostGameEvent(*this, CLASS_HUD, kHudClearTrickList);
    PostGameEvent(*this, CLASS_HUD, kHudStamp, 1, MakePayload(WordPair(1, success)));
    SwitchMusic(kTrackListNormal);
    if (success) {
        RecordWin();
    } else {
        Env().Get<CSoundManager>().PlaySound("CHALLENGE_FAILURE");
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_FAILURE, 1, MakePayload(m_strChallengeName));
    }

    // A result's scene leaves the giver frozen in the last pose of its gesture.
    if (giver) giver->ApplyActiveState();
    SwitchObjectGroup(false);
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_STOP_TIMER);
    SetChildrenActive(kTypeCleanup, true);
    // From here Update returns at once, until Start or SetStarted(true).
    m_bStarted = false;

    // m_bFirstWin still holds what OnVerdict found before the win was recorded, so winning the
    // final challenge again does not lead to the credits.
    if (!success || !m_bFirstWin || m_strChallengeName != kFinalChallenge) return;
    if (IGameMenus* menus = Env().GetMenuManager()) menus->QuitToCredits();
}

void CChallenge::RecordWin() {
    CTourData* tour = SaveLoad().GetCurrentTour();
    Env().Get<CSoundManager>().PlaySound("CHALLENGE_SUCCESS");
    // Without a tour a win is only heard: no time is submitted and no unlock evaluated.
    if (!tour) return;

    // Everything is entered before the first save, so that quitting at any moment loses none of it.
    tour->SetLockState(m_strChallengeName, kLockCompleted);
    if (m_bFirstWin && MenuOptions().GetGameMode() != kGameModeHeadToHead) GrantFirstWin();
    // Not tied to the first win: each recorded win submits its time, provided there is a HUD to
    // read the timer from.
    if (const IHud* hud = Env().GetHUD()) HallOfFame().SubmitTime(m_strChallengeName, hud->GetTimerElapsed());
    // False only in the tutorial or without a slot, where there is nothing to save; a failed write is the save dialogs'
    // to tell.
    (void)SaveLoad().SaveTour();
    Unlockables().EvaluateUnlocks(m_strChallengeName);
}

// Needs a current tour, which RecordWin has checked. A tour with 5 skill points goes to 6 for a
// pro challenge and to 7 for a boss; the other types add none. The stamp event is posted for each
// type and carries it as its value, 2 for a boss.
void CChallenge::GrantFirstWin() const {
    CTourData& tour = *SaveLoad().GetCurrentTour();
    if (m_eChallengeType == CHALLENGE_TYPE_PRO) tour.SetSkillPoints(tour.GetSkillPoints() + kProSkillPoints);
    if (m_eChallengeType == CHALLENGE_TYPE_BOSS) tour.SetSkillPoints(tour.GetSkillPoints() + kBossSkillPoints);
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_GET_STAMP, static_cast<float>(m_eChallengeType));
}

void CChallenge::Reset() {
    m_bFirstWin = false;
    CConditionsMgr::Reset();
    FinishResultScenes(kTypeFailResult);
}

void CChallenge::Restart() {
    PostGameEvent(*this, CLASS_HUD, kHudClearTrickList);
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_STOP_TIMER);
    // Clears the last try's outcome before SetActive(true) begins the next one. Otherwise
    // m_bFirstWin could carry over from the try before.
    Reset();

    // Any of these may hold the camera and the input.
    if (const auto scenes = GetChildByType(kTypeCutScenes)) scenes->SetActive(false);
    for (const ObjectType resultType : {kTypeWinResult, kTypeFailResult}) {
        for (const auto& scenes : GetResultScenes(resultType)) scenes->SetActive(false);
    }
    // Leaves things as the talk's scenes would, so a restart in the middle of one begins from the
    // same state as a start after it.
    FinishCutScenes();
    SetActive(true);
    PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_RESTART, kRestartedByPlayer);
}

void CChallenge::SetObjectsActive(bool on) {
    SetChildrenActive(kTypeCutScenes, on);
    (void)SetShownIfType(kTypePickUp, on);  // A challenge may have no pickups.
    SwitchObjectGroup(on);
    // Switching off in mid-scene still brings about what the scenes lead to.
    if (!on) FinishCutScenes();
}

void CChallenge::SwitchObjectGroup(bool on) {
    if (const auto group = FindByName(kObjectGroup)) group->SetActive(on);
}

bool CChallenge::SpawnPlayer() {
    const auto spawn = QueryPtr<CSpawn>(GetChildByType(kTypeSpawn));
    if (!spawn) return false;
    // The vehicle named by the spawn sets off before the skater is placed. When no such vehicle is
    // found, the skater is simply placed.
    if (const auto vehicle = QueryPtr<CSkitch>(FindLevelObject(spawn->GetSkitchObject()))) vehicle->StartPath();
    spawn->SpawnSkater(0);
    return true;
}

OrmoPtr<CSkateObject> CChallenge::FindObject(std::string_view name) {
    // An object of the challenge hides one of the same name in the level.
    const OrmoPtr<CSkateObject> own = FindByName(name);
    return own ? own : FindLevelObject(name);
}

std::vector<OrmoPtr<CSkateObject>> CChallenge::GetResultScenes(ObjectType resultType) const {
    std::vector<OrmoPtr<CSkateObject>> found;
    // Each round moves to the owner's first child of that type and ends when there is none. The
    // step comes before the lookup, so the challenge's own cut scenes are left out. A result with
    // scenes that holds another with scenes gives two entries, the outer one first; a result
    // without scenes adds nothing but does not stop the walk.
    for (const CSkateObjectMgr* owner = this; (owner = QueryPtr<CSkateObjectMgr>(owner->GetChildByType(resultType)));) {
        if (auto scenes = owner->GetChildByType(kTypeCutScenes)) found.push_back(std::move(scenes));
    }
    return found;
}

void CChallenge::FinishCutScenes() {
    if (const auto scenes = GetChildByType(kTypeCutScenes)) (void)scenes->Prepare();  // Always true.
}

void CChallenge::FinishResultScenes(ObjectType resultType) {
    for (const auto& scenes : GetResultScenes(resultType)) (void)scenes->Prepare();  // Always true.
}

void CChallenge::FinishDeclineScenes() {
    const OrmoPtr<CSkateObject> decline = FindByName("decline");
    if (const auto scenes = decline ? decline->Find<CCutScenesMgr>("cut_scenes") : nullptr) {
        (void)scenes->Prepare();  // Always true.
    }
}

void CChallenge::AdvanceObjects(float seconds) {
    for (const OrmoPtr<CSkateObject>& held : m_HeldObjects) {
        // A plain group passes the time on to its children. Anything else moves through its own
        // game object, and is skipped if it has none.
        if (CSkateObjectMgr* group = AsGroup(*held)) {
            group->AdvanceChildren(seconds);
        } else if (IGameObject* gameObject = held->GetGameObject()) {
            gameObject->Advance(seconds);
        }
    }
}

void CChallenge::RenderObjects(ICamera* camera) {
    for (const OrmoPtr<CSkateObject>& held : m_HeldObjects) {
        // Makes the same choice as AdvanceObjects, so that what is moved is also what is drawn.
        if (CSkateObjectMgr* group = AsGroup(*held)) {
            group->RenderChildren(camera);
        } else if (IGameObject* gameObject = held->GetGameObject()) {
            gameObject->Render(camera);
        }
    }
}

}  // namespace zb_skateboarding
