/// A level object that gives a challenge, as the level's objects see it without seeing the challenges: the characters
/// who offer one implement it, and a group finds them by it (`CSkateObjectMgr::FindNPCByName`). An info spot gives
/// none, so it is no giver.
#pragma once

#include <string>

namespace zb_skateboarding {

class IChallengeGiver {
public:
    /// What the tour, the events and the dialogs know the challenge by, such as "NEI_P_1".
    virtual const std::string& GetChallengeName() const = 0;

protected:
    ~IChallengeGiver() = default;
};

}  // namespace zb_skateboarding
