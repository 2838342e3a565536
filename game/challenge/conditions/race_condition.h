/// "race_...": a computer skater rides along a spline, and the condition ends when he arrives.
///
/// The variable "spline" names a file in the level's folder, and "skater" a character, or else "object" a model's file.
/// He jumps at the "npcjump_" children. He exists only while the condition is on.
#pragma once

#include "game/challenge/conditions/condition.h"

namespace ormo {
class ISpline;
}

namespace zb_skateboarding {

class CNPCSkater;

class CConRace : public CCondition {
public:
    ~CConRace() override;

    /// False without a spline.
    [[nodiscard]] bool Init(IGameObject* gameObject) override;
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void SetActive(bool on) override;
    void Update(float seconds) override;

private:
    CVector3 GetRoutePoint(uint32_t step) const;
    void StartOpponent();
    void RemoveOpponent();

    OrmoPtr<CNPCSkater> m_pOpponent;
    OrmoPtr<ISpline> m_pSpline;
    uint32_t m_uiStep = 0;
    CVector3 m_vTarget;  ///< At height 0: only the distance over the ground counts.
    int32_t m_iCharacter = 0;
    std::string m_strObject;
};

}  // namespace zb_skateboarding
