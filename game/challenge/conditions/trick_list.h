/// "tricks...": ends when the first player has performed a list of tricks, which the HUD shows unless "DisplayHUD" is
/// "false". "order" is "INORDER" (the default), "ANY_ORDER" or "RANDOM_ORDER".
///
/// Requirement N is made of the variables "trickN" (a trick or a class of tricks), "modifierN" (the least spin),
/// "grindN" and "grindLoopsN" (a rail), and "skitchN" and "skitchLoopsN" (a vehicle).
#pragma once

#include <string>
#include <vector>

#include "game/base/game_events.h"
#include "game/challenge/conditions/condition.h"
#include "game/skater/skater_score.h"

namespace zb_skateboarding {

class CObjectVariables;

struct CTrickReq {
    int32_t m_iIndex = -1;
    int32_t m_iTrick = 0;
    float m_fSpin = 0;  ///< Degrees.
    std::string m_strGrindLine;
    int32_t m_iGrindLoops = 0;
    std::string m_strSkitchObject;
    int32_t m_iSkitchLoops = 0;
};

class CConTrickList : public CCondition {
public:
    /// With `mustLand` a trick counts only once its combo has been landed.
    explicit CConTrickList(bool mustLand = true) : m_bMustLand(mustLand) {}

    /// False without a requirement.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

private:
    void ReadRequirement(const CObjectVariables& variables, std::string_view name);
    CTrickReq& FindRequirement(int32_t index);

    void ShowFirstRequirements();
    void RevealRandomRequirement();
    size_t CountUnshown() const { return m_Requirements.size() - m_uiShown - m_uiDone; }

    void MirrorCombo();
    [[nodiscard]] bool Matches(const TrickRecord& record, const CTrickReq& requirement) const;
    [[nodiscard]] bool AnyTrickMatches(const CTrickReq& requirement) const;
    [[nodiscard]] bool IsSameLineAsLast(const CTrickReq& requirement) const;
    void TickOffInOrder();
    void TickOffInAnyOrder();
    void TickOffInRandomOrder();
    void Retire(size_t position);

    void PostCounter() const;
    void PostRequirement(HudCommand command, const CTrickReq& requirement) const;

    /// In any order they stand as shown, unshown, done; in random order as unshown, shown, done.
    std::vector<CTrickReq> m_Requirements;
    size_t m_uiShown = 0;  ///< And not done yet.
    size_t m_uiDone = 0;
    /// The skater forgets a combo as he lands it, which is just when it begins to count.
    std::vector<TrickRecord> m_Tricks;
    const CTrickReq* m_pLastDone = nullptr;  ///< In this combo, and in order only.
    float m_fRevealTime = 0;                 ///< Seconds since the last requirement was revealed.
    int32_t m_eOrder = INORDER;
    bool m_bMustLand;
    bool m_bDisplayHUD = true;
};

}  // namespace zb_skateboarding
