/// Someone or something in the level that the first player can talk to.
///
/// Riding into it binds the talk button and shows the HUD's prompt (Engage). Talk makes it the application's engaged
/// character and gives it the input alone, until Accept or Decline. Each step posts a CLASS_CHALLENGE event whose
/// payload is the challenge's name.
#pragma once

#include <limits>
#include <vector>

#include "game/base/data/characters.h"
#include "game/base/game_events.h"
#include "game/base/input/action_map.h"
#include "game/save/lock_state.h"
#include "game/world/skate_object_mgr.h"

namespace zb_skateboarding {

class CChallenge;

class CNPCBase : public CSkateObjectMgr {
public:
    ~CNPCBase() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void Update(float seconds) override;
    void SetShown(bool on) override;
    bool OnTrigger(ISceneElement* other) override;

    [[nodiscard]] virtual bool IsInfoSpot() const { return false; }
    /// kNoCharacter when the model is nobody's of the table.
    int32_t GetCharacter() const { return m_iCharacter; }
    const CVector3& GetHome() const { return m_vHome; }
    void ReturnHome();

    /// What the tour, the events and the dialogs know the challenge by, such as "NEI_P_1".
    const std::string& GetChallengeName() const { return m_strChallenge; }
    /// Under the art folder.
    const std::string& GetChallengeFile() const { return m_strChallengeFile; }
    /// Exists from the talk until the character is released.
    OrmoPtr<CChallenge> GetChallenge() const { return m_pChallenge ? m_pChallenge : m_owningChallenge.Lock(); }
    /// For a character that is a child of its challenge, and so must not keep it alive.
    void SetOwningChallenge(OrmoWeakPtr<CChallenge> challenge) { m_owningChallenge = std::move(challenge); }
    void SetChallenge(CChallenge* challenge);

    /// Whether the first player may start a talk now: he is in the ring or left it less than kTalkLingerSeconds ago,
    /// and he is free to talk. The test for showing the prompt and keeping it.
    [[nodiscard]] bool IsTalkOpen() const;
    /// In the ring itself.
    [[nodiscard]] bool IsFirstPlayerInReach() const;
    /// Nobody is engaged, and the first player is doing no trick (the talk key is also the grab key) and holds on to
    /// nothing. The talk key acts whenever he is free and the prompt can be seen, also while it fades.
    [[nodiscard]] bool IsFirstPlayerFree() const;
    /// Shows the prompt and binds the talk button while the talk is open, unless the HUD is busy.
    void OfferTalk();
    void Engage();
    /// Undoes Engage, for a player who leaves without talking.
    void RemoveActionMap();

    // The input handlers. Each answers kEventPassed, changing nothing, when it is not its turn.
    int32_t Talk(ActionId action, const ActionArgs& args);
    virtual int32_t OnJumpPressed(ActionId action, const ActionArgs& args);
    virtual int32_t Accept(ActionId action, const ActionArgs& args);
    int32_t Decline(ActionId action, const ActionArgs& args);

protected:
    /// The subclass's share: after the talk has begun, and before an answer is carried out.
    virtual void OnTalk() = 0;
    virtual void OnAccept() {}
    virtual void OnDecline() = 0;

    /// The challenge's; kLockInvalid without a tour.
    LockState GetLockState() const;

    int32_t m_iCharacter = kNoCharacter;
    std::string m_strChallenge;
    std::string m_strChallengeFile;
    OrmoPtr<CChallenge> m_pChallenge;
    OrmoPtr<IObjectSceneFile> m_challengeScene;  ///< Holds the challenge's game objects, and goes with it.

private:
    void BuildModel();
    std::vector<OrmoPtr<IDff>> LoadParts() const;
    void AddIdleAnimation();
    void GiveInputBack();
    void PostChallengeEvent(ChallengeEventType type) const;
    void PlayDeclineScenes();

    OrmoWeakPtr<CChallenge> m_owningChallenge;
    CVector3 m_vHome;
    OrmoPtr<CActionMap> m_pActionMap;
    bool m_hasShadow = false;
    bool m_bJumpPressed = false;
    float m_secondsOutOfReach = std::numeric_limits<float>::infinity();
    uint32_t m_resetsInReach = 0;  ///< The skater's reset count when he was last in reach.
};

}  // namespace zb_skateboarding
