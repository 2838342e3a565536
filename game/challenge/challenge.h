/// A goal of a level. A character loads it from its challenge file at each talk, and starts it when the player accepts.
///
/// Its parts are the children of its game object: "win_conditions", "fail_conditions", "win_result", "fail_result",
/// "cut_scenes" (played during the talk), "loop_scenes", "cleanup", "objects", "cameras", "decline" and a spawn point.
/// Its variables are "name", "challengeType", and "action..." and "trick..." for the HUD's hints.
///
/// SetActive(true) starts it. SetActive(false) ends it, and tells the HUD, the tour and the hall of fame how it went.
#pragma once

#include <string>
#include <vector>

#include "game/base/challenge_in_play.h"
#include "game/challenge/conditions_mgr.h"
#include "game/world/object_keeper.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {

enum ChallengeType : int32_t {
    CHALLENGE_TYPE_ROOKIE,
    CHALLENGE_TYPE_PRO,
    CHALLENGE_TYPE_BOSS,
    CHALLENGE_TYPE_LEGEND,
    CHALLENGE_TYPE_INFO,
    CHALLENGE_TYPE_NONE,
    kChallengeTypeUnknown = 7,
};

/// The value of CHALLENGE_EVENT_RESTART: the player started again, or the skater came back after slipping out.
constexpr float kRestartedByPlayer = 0;
constexpr float kRestartedAfterSlip = 1;

class CChallenge : public CConditionsMgr, public IChallengeInPlay, public IObjectKeeper {
public:
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeChallenge; }
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    [[nodiscard]] bool IsUpdating() const override { return true; }
    void Update(float seconds) override;
    void SetActive(bool on) override;
    void Reset() override;

    /// What the tour knows it by, such as "NEI_P_1".
    const std::string& GetChallengeName() const { return m_strChallengeName; }
    /// From the moment that the engaged challenge is decided as won for the first time in this tour.
    [[nodiscard]] bool IsFirstWin() const { return m_bFirstWin; }

    /// Lets its scenes and objects run although it has not been accepted.
    void SetStarted(bool started) { m_bStarted = started; }
    /// Plays or ends its cut scenes, and shows or hides its pickups and its "objects".
    void SetObjectsActive(bool on);
    [[nodiscard]] bool Succeeded() const override { return CConditionsMgr::Succeeded(); }
    void Restart() override;
    /// Leaves things as the cut scenes of its "decline" group would.
    void FinishDeclineScenes();
    /// Puts the first player at its spawn point; false without one.
    [[nodiscard]] bool SpawnPlayer() override;
    /// Among its own descendants, then in the level.
    OrmoPtr<CSkateObject> FindObject(std::string_view name);

    /// A challenge file is no part of the level's scene, so the challenge itself moves and draws what it holds.
    void AddObject(CSkateObject* object) override {
        ORMO_CHECK_MSG(object, "challenge %s is given no object to hold", GetName().c_str());
        m_HeldObjects.emplace_back(object);
    }
    void AdvanceObjects(float seconds);
    void RenderObjects(ICamera* camera) override;

private:
    [[nodiscard]] bool MayToggleChild(const CSkateObject& child) const override;
    [[nodiscard]] bool OnVerdict(Verdict verdict) override;

    void ReadVariables(IGameObject* gameObject);
    void EnsureDefaultCut();
    void UpdatePreview(float seconds);
    void SwitchObjectGroup(bool on);

    void Start();
    [[nodiscard]] bool ForgivesTheLoss();
    void RespawnWithoutFailing();
    void End();
    void RecordWin();
    void GrantFirstWin() const;

    /// Of the first result of that type, of its own first one, and so on.
    std::vector<OrmoPtr<CSkateObject>> GetResultScenes(ObjectType resultType) const;
    void FinishCutScenes();
    void FinishResultScenes(ObjectType resultType);

    std::string m_strChallengeName;
    ChallengeType m_eChallengeType = kChallengeTypeUnknown;
    std::vector<int32_t> m_TrickIds;
    std::vector<uint32_t> m_ActionIds;
    std::vector<OrmoPtr<CSkateObject>> m_HeldObjects;
    bool m_bStarted = false;
    bool m_bFirstWin = false;
    bool m_respawnDue = false;  ///< Between a forgiven loss and the switching off that follows it.
    bool m_updating = false;
};

}  // namespace zb_skateboarding
