#include "game/challenge/npc/npc.h"

#include <cmath>

#include "engine/components/anim/ianimation_component.h"
#include "engine/core/io/text.h"
#include "engine/render/collision/icollision_mgr.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture.h"
#include "engine/resource/iresource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "game/audio/music_manager.h"
#include "game/base/game_env.h"
#include "game/base/hud_view.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/game_util.h"
#include "game/base/util/level_scene.h"
#include "game/base/util/resources.h"
#include "game/challenge/challenge.h"
#include "game/challenge/npc/challenge_marker.h"
#include "game/challenge/npc/engaged.h"
#include "game/challenge/npc/npc_face.h"
#include "game/challenge/scenes/intro_scenes_mgr.h"
#include "game/physics/skater_physics.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/skater/camera/game_camera.h"
#include "game/skater/player_skater.h"
#include "game/world/game_object_mgr.h"
#include "game/world/level_access.h"
#include "game/world/level_object_refusal.h"
#include "game/world/object_variables.h"

namespace zb_skateboarding {
namespace {

constexpr float kSamePlace = 0.0005f;  // cm

constexpr std::string_view kPlainShirt = "ck_shirt_ss_01";

struct SponsorShirt {
    std::string_view challenge;
    std::string_view file;
};

constexpr SponsorShirt kSponsorShirts[] = {
    {"NEI_P_1", "ck_shirt_ss_newtstep_01.bmp"},   {"NEI_P_2", "ck_shirt_ss_ottershed_01.bmp"},
    {"NEI_P_3", "ck_shirt_ss_orbitworks_01.bmp"}, {"NEI_P_4", "ck_shirt_ss_nutnbolt_01.bmp"},
    {"NEI_P_5", "ck_shirt_ss_newtstep_01.bmp"},   {"BOA_P_2", "ck_shirt_ss_cubplank_01.bmp"},
    {"BOA_P_3", "ck_shirt_ss_kelpcove_01.bmp"},   {"BOA_P_4", "ck_shirt_ss_quietkicks_01.bmp"},
    {"BOA_P_5", "ck_shirt_ss_nogbox_01.bmp"},     {"CAS_P_2", "ck_shirt_ss_acorncap_01.bmp"},
    {"CAS_P_3", "ck_shirt_ss_drfineply_01.bmp"},  {"CAS_P_4", "ck_shirt_ss_pitchhubs_01.bmp"},
    {"CAS_P_5", "ck_shirt_ss_Turretvale.bmp"},
};

/// The room that a character takes up, as an upright cylinder on his home.
constexpr float kBodyRadius = 50;   // cm
constexpr float kBodyHeight = 190;  // cm
/// What a skater who rides into him meets: a ball round his middle, which a skater's hips and chest meet some 85 cm
/// from his home, beyond the reach of either's arms.
constexpr float kSolidRadius = 60;        // cm
constexpr float kSolidCentreHeight = 90;  // cm
/// Where the camera's sight line ends on a skater.
constexpr float kChestHeight = 100;  // cm

/// Whether the sight line from `eye` to `target` passes through the body standing on `home`, on the way.
bool BlocksSight(const CVector3& home, const CVector3& eye, const CVector3& target) {
    const CVector3 sight = target - eye;
    const float across = sight.x * sight.x + sight.z * sight.z;
    if (across < 1) return false;  // looking straight down: no body stands in between
    const float along = ((home.x - eye.x) * sight.x + (home.z - eye.z) * sight.z) / across;
    if (along <= 0 || along >= 1) return false;
    const CVector3 nearest = eye + sight * along;
    const float height = nearest.y - home.y;
    return std::hypot(nearest.x - home.x, nearest.z - home.z) < kBodyRadius && height > 0 && height < kBodyHeight;
}

bool IsIntroPlaying() {
    const CIntroScenesMgr* intro = Env().Find<CIntroScenesMgr>();
    return intro && intro->IsActive();
}

}  // namespace

CNPC::CNPC() = default;

CNPC::~CNPC() = default;

bool CNPC::Init(IGameObject* gameObject) {
    if (!FindLevelScene() || !CNPCBase::Init(gameObject)) return false;
    const CObjectVariables variables(gameObject);
    variables.Read("challenge_file", m_strChallengeFile);
    variables.Read("challenge_type", m_strChallenge);
    // The scene is loaded only when the player talks to the giver: a challenge that the menus can't name, or a scene
    // that isn't there, would never start.
    if (!m_strChallenge.empty() && !MenuOptions().FindChallengeInfo(m_strChallenge))
        RefuseLevelObject(*gameObject,
                          Format("gives the challenge \"%s\", which challenges.xml lacks.", m_strChallenge.c_str()));
    if (!m_strChallengeFile.empty() && !DataFileExists(GetArtPath(m_strChallengeFile)))
        RefuseLevelObject(*gameObject,
                          Format("names the challenge's scene \"%s\", which isn't there.", m_strChallengeFile.c_str()));

    WearSponsorShirt();
    m_iCharacter = CNPCFace::IdentifyCharacter(*m_pModel);
    if (m_iCharacter != kNoCharacter) m_face = std::make_unique<CNPCFace>(*m_pModel, m_iCharacter);
    m_marker = std::make_unique<CNPCChallengeMarker>(m_strChallenge, GetHome());
    return true;
}

void CNPC::WearSponsorShirt() {
    const auto shirt = std::ranges::find(kSponsorShirts, m_strChallenge, &SponsorShirt::challenge);
    if (shirt == std::end(kSponsorShirts)) return;
    const CUncachedLoads uncached;  // the texture is about to be renamed
    const std::string path = GetArtPath("models/customize/textures/" + std::string(shirt->file));
    if (const auto texture = Env().GetResourceManager()->LoadAs<ITexture>(DisplayOptions().MapTexturePath(path))) {
        CCustomSkaterManager::ReplaceMaterialTexture(*m_pModel, kPlainShirt, *texture);
    }
}

void CNPC::Update(float seconds) {
    CNPCBase::Update(seconds);
    if (!IsFixedCharacter(m_iCharacter)) FacePlayer();
    // Out of the picture while he hides the skater from the camera behind; the talk goes on as before.
    if (m_pGameObject && IsShown()) m_pGameObject->SetVisible(!IsInTheWayOfACamera());
    const bool touched = std::exchange(m_bTouched, false);
    if (m_marker) m_marker->Update(seconds, FindEngagedChallenge() ? kLockHidden : GetLockState(), touched);
    if (m_face) m_face->Update(seconds, /*mayBlink=*/IsShown());
    // Held, since a challenge that ends may release its character.
    if (const OrmoPtr<CChallenge> challenge = m_pChallenge) challenge->Update(seconds);
}

void CNPC::FacePlayer() {
    const CPlayerSkater* skater = Env().Find<CPlayerSkater>();
    if (!skater || (m_pChallenge && Env().GetHUD() && Env().GetHUD()->IsChallengeDialogActive())) return;

    const CCamera* camera = IsIntroPlaying() ? Env().Find<CCamera>() : nullptr;
    CVector3 target = camera ? camera->GetViewVectors().position : skater->GetPhysics().GetPosition();
    target.y = GetHome().y;
    if (!IsWithinDistance(target, GetCenter(), kSamePlace))
        m_pGameObject->GetFrame()->LookAt(GetHome(), target, kAxisY);
}

OrmoPtr<ICollisionVolume> CNPC::CreateGeometryVolume() {
    const OrmoPtr<ICollSphere> body =
        Env().GetCollisionMgr()->CreateSphereVolume(kAxisY * kSolidCentreHeight, kSolidRadius);
    body->SetFrame(&m_pGameObject->GetFrame()->GetMatrix());
    return body;
}

bool CNPC::IsInTheWayOfACamera() const {
    if (GetEngagedNPC().Get() == this) return false;  // the one who talks stays in the picture
    for (uint32_t player = 0; player < kMaxPlayers; ++player) {
        const CCamera* camera = Env().Find<CCamera>(player);
        const CPlayerSkater* skater = Env().Find<CPlayerSkater>(player);
        if (!camera || !skater || camera->GetStateId() == kCameraFollowData) continue;
        // Up to the skater himself: the camera looks past one who has stopped at him, and he stands behind.
        const CVector3 chest = skater->GetPhysics().GetPosition() + kAxisY * kChestHeight;
        if (BlocksSight(GetHome(), camera->GetViewVectors().position, chest)) return true;
    }
    return false;
}

void CNPC::SetShown(bool on) {
    if (m_face && !on) m_face->Stop();
    CNPCBase::SetShown(on);
    if (!m_face || !on) return;
    m_face->ApplyFaceTextures();
    m_face->Wake();
}

bool CNPC::OnTrigger(ISceneElement* other) {
    if (!CNPCBase::OnTrigger(other)) return false;
    m_bTouched = IsActive();
    return true;
}

bool CNPC::CanOfferChallenge() const {
    return m_strChallenge.starts_with("_L_") && GetLockState() != kLockSelectable && GetLockState() != kLockCompleted;
}

OrmoPtr<IExpressionController> CNPC::GetTalkieHead() {
    return m_face ? m_face->Wake() : nullptr;
}

void CNPC::PlayNPCAnimation(std::string_view fileName) {
    const OrmoPtr<IAnimationComponent> animations = GetAnimationComponent();
    const OrmoPtr<IAnimationSlot> first = animations ? animations->GetSlot(0) : nullptr;
    const size_t wave = first ? first->GetResourcePath().find("wave.anm") : std::string::npos;
    if (wave == std::string::npos) return;
    PlayModelAnimation(LoadAnimationData(first->GetResourcePath().substr(0, wave) + std::string(fileName)));
    m_pModel->SetLoopCount(kLoopForever);
}

void CNPC::OnTalk() {
    if (!m_strChallengeFile.empty()) {
        PlayNPCAnimation("stand.anm");
        if (CMusicManager* music = Env().Find<CMusicManager>()) music->StopTrack();
        LoadChallenge();
    }
    if (m_pChallenge && !CanOfferChallenge()) {
        m_pChallenge->SetStarted(true);
        m_pChallenge->SetObjectsActive(true);
    }
    Env().Get<CPlayerSkater>().SetTalking(true);
}

void CNPC::LoadChallenge() {
    SetChallenge(nullptr);  // a scene can't be loaded while an earlier load of it is still alive
    const auto scene = Env().GetResourceManager()->LoadAs<IObjectSceneFile>(GetArtPath(m_strChallengeFile));
    if (!scene) return;
    for (const auto walk = scene->CreateIterator(); auto object = walk->Next();) {
        if (!object->GetName().starts_with("challenge")) continue;
        const OrmoPtr<CChallenge> challenge = QueryPtr<CChallenge>(CreateChild(object->GetName()));
        if (!challenge) continue;
        // Stored first, because its objects look for the engaged challenge as they are made.
        m_pChallenge = challenge;
        if (!challenge->Init(object)) m_pChallenge.Reset();
    }
    if (!m_pChallenge) return;
    m_challengeScene = scene;
    Env().GetHUD()->ShowChallengeDialog(true, m_strChallenge);
}

void CNPC::OnAccept() {
    Env().Get<CPlayerSkater>().SetTalking(false);
}

void CNPC::OnDecline() {
    if (CMusicManager* music = Env().Find<CMusicManager>()) {
        music->SetTrackList(kTrackListNormal);
        music->PlayNextTrack();
    }
    Env().Get<CPlayerSkater>().SetTalking(false);
}

OrmoPtr<CNPC> GetNPCByIndex(const CGameObjectMgr& objects, uint32_t index) {
    // Counted through the object groups rather than among the root's children named "npc_": those are the scene's
    // top-level groups, and no level has a character there.
    return QueryPtr<CNPC>(objects.GetObjectByType(kTypeNPC, index));
}

}  // namespace zb_skateboarding
