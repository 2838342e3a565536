/// A character who offers a challenge ("npc_"). It turns to the player and blinks, and its halo tells whether the
/// challenge is open. The challenge is loaded from its "challenge_file" at each talk.
#pragma once

#include <memory>
#include <string_view>

#include "game/challenge/npc/npc_base.h"
#include "game/world/challenge_giver.h"

namespace ormo {
class IExpressionController;
}

namespace zb_skateboarding {

class CGameObjectMgr;
class CNPCChallengeMarker;
class CNPCFace;

class CNPC : public CNPCBase, public IChallengeGiver {
public:
    CNPC();
    ~CNPC() override;

    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    ObjectType GetType() const override { return kTypeNPC; }
    void Update(float seconds) override;
    void SetShown(bool on) override;
    bool OnTrigger(ISceneElement* other) override;
    /// The same name as the base's, for the groups that find him by it.
    const std::string& GetChallengeName() const override { return CNPCBase::GetChallengeName(); }

    /// Only for a name that begins with "_L_" and that the tour has not opened yet.
    [[nodiscard]] bool CanOfferChallenge() const;
    /// The face, running, whose "talkie" expression moves the mouth. Null for a model that is no known character.
    OrmoPtr<IExpressionController> GetTalkieHead();
    /// Plays a file that lies beside the character's "wave.anm". Nothing for one whose first animation is another.
    void PlayNPCAnimation(std::string_view fileName);
    void PlayCelebrate() { PlayNPCAnimation("celebrate.anm"); }

protected:
    /// An upright body of his size, round from every side, rather than his model's thin limbs: one who rides into him
    /// stops outside him.
    OrmoPtr<ICollisionVolume> CreateGeometryVolume() override;

private:
    void OnTalk() override;
    void OnAccept() override;
    void OnDecline() override;

    void WearSponsorShirt();
    void LoadChallenge();
    void FacePlayer();
    /// Whether he stands between a player's camera and the skater it follows, up to the skater's chest: not where
    /// the camera looks past him.
    [[nodiscard]] bool IsInTheWayOfACamera() const;

    std::unique_ptr<CNPCChallengeMarker> m_marker;
    std::unique_ptr<CNPCFace> m_face;
    bool m_bTouched = false;  ///< Since the last update.
};

/// The characters of the level's "objects" groups, in name order; null past the last. The root's own children are
/// the scene's groups, which is where the level files put every character, so none of them is one.
OrmoPtr<CNPC> GetNPCByIndex(const CGameObjectMgr& objects, uint32_t index);

}  // namespace zb_skateboarding
