/*
 * Plays one step of a scene. Switching on starts the camera, skater, character, prop and sound and
 * sets the earliest end; Update then polls IsDone and switches the cut off when all that it waits
 * for has ended. m_ranOut tells this natural end from a cut that is broken off, and only the
 * latter has its camera switched off here. The placement and the input hold belong to the time of
 * play and are given up in End.
 */
#include "game/challenge/scenes/cut.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "engine/core/system/system.h"
#include "engine/render/animation/ianimation.h"
#include "game/audio/sound_manager.h"
#include "game/base/data/data_loader.h"
#include "game/base/game_env.h"
#include "game/base/game_events.h"
#include "game/base/hud_view.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc.h"
#include "game/save/save_load.h"
#include "game/skater/anim/anim_manager.h"
#include "game/skater/player_skater.h"
#include "game/world/camera_data.h"
#include "game/world/level_access.h"
#include "game/world/level_object_refusal.h"
#include "game/world/object_variables.h"
#include "game/world/objects/spawn.h"

namespace zb_skateboarding {
namespace {

/// A cut's shots last up to ten minutes.
constexpr NumberRange kCutTimes{0, 600, "seconds"};

/// In the order of the HUD's street light.
constexpr std::string_view kSignals[] = {"object_signal_red", "object_signal_yellow", "object_signal_green"};

OrmoPtr<CSkateObject> FindCutObject(std::string_view name) {
    // Unset variables leave their names empty, so the callers need no test of their own. The level
    // is asked directly only when no challenge is engaged.
    if (name.empty()) return nullptr;
    const OrmoPtr<CChallenge> challenge = FindEngagedChallenge();
    return challenge ? challenge->FindObject(name) : FindLevelObject(name);
}

void ShowCutObject(std::string_view name, bool on) {
    if (const OrmoPtr<CSkateObject> object = FindCutObject(name)) object->SetShown(on);
}

OrmoPtr<IAnimationData> LoadAnimationIfNamed(std::string_view folder, const std::string& file) {
    return file.empty() ? nullptr : LoadAnimationData(GetArtPath(folder) + file);
}

bool IsInputHeldByHud() {
    const IHud* hud = Env().GetHUD();
    // Without a HUD nothing else holds the input, so the cut may take it.
    return hud && (hud->IsChallengeDialogActive() || hud->IsIntroShowing());
}

}  // namespace

CCut::~CCut() {
    // A challenge is let go at its end, whatever still plays.
    if (FindEnv()) EndCamera();
}

bool CCut::Init(IGameObject* gameObject) {
    const CObjectVariables variables(gameObject);
    ReadVariables(variables);
    if (const std::string file = variables.GetString("sound"); !file.empty()) {
        const std::string path = Env().GetPaths().m_strAudioPath + "Sfx/" + file;
        if (!SoundFileExists(path)) ReportMissingObjectFile(*gameObject, path);
    }
    if (!CSkateObjectMgr::Init(gameObject)) return false;
    const std::string challenge = variables.GetString("challActiveReq");
    if (!challenge.empty() && !MenuOptions().FindChallengeInfo(challenge))
        RefuseLevelObject(*gameObject, Format("plays once the challenge \"%s\" is won, which challenges.xml lacks.",
                                              challenge.c_str()));
    // The qualified call goes past the override in CCutback, so neither its first-win test nor its
    // skater lock applies here.
    if (!challenge.empty() && GetTourLockState(challenge) == kLockCompleted) CCut::SetActive(true);
    return true;
}

void CCut::ReadVariables(const CObjectVariables& variables) {
    // Without a name the id stays 0, which StartSkater takes as no animation.
    if (const std::string name = variables.GetString("skaterAnim"); !name.empty())
        m_skaterAnimation = CDataLoader::GetAnimationId(name);
    if (const std::string file = variables.GetString("sound"); !file.empty()) {
        m_sound = Env().Get<CSoundManager>().LoadSoundFile("Sfx/" + file, /*looping=*/false);
    }
    m_characterAnimation = LoadAnimationIfNamed("models/NPC/", variables.GetString("anim"));
    m_propAnimation = LoadAnimationIfNamed("challenge_items/", variables.GetString("objectAnim"));
    m_cameraTime = variables.GetFloat("cameraTime", kCutTimes);
    m_minTime = variables.GetFloat("minTime", kCutTimes);
    m_maxTime = variables.GetFloat("maxTime", kCutTimes);
    variables.Read("camera", m_cameraName);
    variables.Read("talkie", m_talkie);
    variables.Read("spawnPoint", m_spawnName);
    variables.Read("object", m_propName);
    variables.Read("objectVisible", m_visibleName);
    variables.Read("setObjectVisible", m_showName);
    variables.Read("setObjectInVisible", m_hideName);
    variables.Read("fireAndForget", m_fireAndForget);
}

void CCut::SetNames(std::string_view camera, std::string_view name) {
    m_cameraName = camera;
    SetName(name);
}

OrmoPtr<CCameraData> CCut::FindPlacement() const {
    // Null also when the name belongs to an object that isn't a camera placement.
    return QueryPtr<CCameraData>(FindCutObject(m_cameraName));
}

void CCut::LinkCameras(CCut& next) {
    // Two cuts without a camera have equal, empty names; the missing placement keeps them from
    // being linked.
    if (m_cameraName != next.m_cameraName || !FindEngagedCharacter() || !FindPlacement()) return;
    // Only stored here, and handed to the placement when each cut starts. Of three cuts in a row
    // on one camera, the first is linked to the next, the second both ways and the third to the
    // previous.
    m_cameraLinks |= kCameraLinkedToNext;
    next.m_cameraLinks |= kCameraLinkedToPrevious;
}

void CCut::SetActive(bool on) {
    CSkateObjectMgr::SetActive(on);
    on ? Start() : End();
}

void CCut::Start() {
    // Until Update finds the cut done, any end counts as breaking off.
    m_ranOut = false;
    StartCamera();
    StartSkater();
    if (const OrmoPtr<CNPC> character = FindEngagedCharacter()) {
        character->SetShown(true);
        character->PlayModelAnimation(m_characterAnimation);
    }
    StartProp();
    Env().Get<CSoundManager>().PlaySoundData(m_sound);

    const float duration = GetRandom().Range(m_minTime, m_maxTime);
    // With minTime 2 and maxTime 5 a draw may give 3; started at 100 on the game clock, the cut
    // then can't end before 103.
    m_endTime = Env().GetGameClock() + duration;
    ShowCutObject(m_showName, true);
    ShowCutObject(m_hideName, false);
    // Without a least duration the object stays as it is, though Announce still checks its name
    // for a signal.
    if (duration > 0) ShowCutObject(m_visibleName, true);
    Announce();
}

void CCut::StartCamera() {
    m_placement = FindPlacement();
    if (!m_placement) return;
    // The controls are taken only together with a camera; a cut without one leaves the player
    // skating.
    if (CPlayerSkater* skater = Env().Find<CPlayerSkater>(); skater && !IsInputHeldByHud()) {
        skater->ResetToReady(kResetForInterruption);
        PostGameEvent(*this, CLASS_HUD, kHudEndConversation);
        m_input.Take();
    }
    // The links go in before the switch-on, so the placement has them as it starts.
    m_placement->SetLinkFlags(m_cameraLinks);
    m_placement->SetActive(true);
    m_placement->SetDuration(m_cameraTime);
}

void CCut::StartSkater() {
    OrmoPtr<CSkateObject> place = m_spawnName.empty() ? GetChildByType(kTypeSpawn) : FindByName(m_spawnName);
    // Reached when the cut has no such spawn point of its own; the level is the second place to
    // look.
    if (!place) place = FindLevelObject(m_spawnName);
    if (const auto spawn = QueryPtr<CSpawn>(place)) spawn->SpawnSkater(0);

    CPlayerSkater* skater = Env().Find<CPlayerSkater>();
    // Comes after the spawn, so the animation starts at the new place.
    if (skater && m_skaterAnimation != 0) skater->PlayAnimation(m_skaterAnimation);
}

void CCut::StartProp() {
    const OrmoPtr<CSkateObject> prop = FindCutObject(m_propName);
    // Stored even when null, so that IsDone doesn't wait for the prop of an earlier run. The
    // pointer is weak: a prop that is destroyed meanwhile no longer holds the cut up.
    m_prop = prop;
    if (!prop) return;
    prop->SetShown(true);
    prop->PlayTempAnimation(m_propAnimation);
}

void CCut::Announce() const {
    if (!m_talkie.empty()) {
        const OrmoPtr<IByteSeq> name = GetSystemPtr<CSystem>()->CreateByteSeq();
        CopyStringToByteSeq(m_talkie, *name);
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_TALKIE, 1, name);
    }
    // The position in the table is the event's value: "object_signal_green" sends 2. Other names
    // send nothing.
    if (const auto signal = std::ranges::find(kSignals, m_visibleName); signal != std::end(kSignals)) {
        PostGameEvent(*this, CLASS_CHALLENGE, CHALLENGE_EVENT_LIGHT_CHANGE, static_cast<float>(signal - kSignals));
    }
}

void CCut::Update(float seconds) {
    if (m_placement && m_placement->IsActive()) m_placement->Update(seconds);
    // Set before the switch-off, because EndCamera reads it on the way. The camera has been
    // advanced above, so its end counts in the same frame.
    m_ranOut = IsDone();
    if (m_ranOut) SetActive(false);
}

bool CCut::IsDone() const {
    const OrmoPtr<CSkateObject> prop = m_prop.Lock();
    const bool cameraRuns = m_placement && m_placement->IsActive();
    const bool propMoves = prop && !m_fireAndForget && !prop->IsAnimationDone();
    // The longest part decides: a least time of 2 seconds with a sound of 5 gives a cut of 5. A
    // part that is missing counts as ended.
    return !cameraRuns && !propMoves && !(m_sound && m_sound->IsPlaying()) && Env().GetGameClock() >= m_endTime;
}

void CCut::End() {
    m_input.Release();
    EndCamera();
    ShowCutObject(m_visibleName, false);
}

void CCut::EndCamera() {
    // Emptying the member makes a second call, such as the destructor's after End, do nothing.
    // After a natural end the placement is inactive already, as IsDone demands, and its links stay
    // for the next cut.
    const OrmoPtr<CCameraData> placement = std::exchange(m_placement, nullptr);
    if (!placement || m_ranOut) return;
    // Broken off: no next cut will come to hand a shared camera back.
    placement->SetLinkFlags(0);
    placement->SetActive(false);
}

bool CCut::Prepare() {
    if (!FindEngagedCharacter()) return true;
    ShowCutObject(m_showName, true);
    ShowCutObject(m_hideName, false);
    // Start goes through these same steps again, so preparing doesn't replace any of them.
    StartProp();
    return true;
}

}  // namespace zb_skateboarding
