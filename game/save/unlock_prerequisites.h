/// What a tour must have done before an item unlocks.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/base/fwd.h"

namespace zb_skateboarding {

class CTourData;

class CUnlockPreReq : public virtual IObject {
public:
    [[nodiscard]] virtual bool IsMet(const CTourData& tour) const = 0;
    /// Whether it is met now that the challenge `completed` has been won, for the item of that name.
    [[nodiscard]] virtual bool Evaluate(const CTourData& tour, std::string_view completed, std::string_view item) = 0;
    /// Drops what earlier evaluations found.
    virtual void Forget() {}
};

/// One challenge is completed.
class CChallengeUnlockPreReq : public CUnlockPreReq {
public:
    explicit CChallengeUnlockPreReq(std::string_view challenge) : m_challenge(challenge) {}

    [[nodiscard]] bool IsMet(const CTourData& tour) const override;
    [[nodiscard]] bool Evaluate(const CTourData& tour, std::string_view completed, std::string_view item) override;

private:
    std::string m_challenge;
};

/// A number of a level's challenges is completed. They are counted when one of that level is won, or none is named.
class CWorldUnlockPreReq : public CUnlockPreReq {
public:
    CWorldUnlockPreReq(int32_t level, int32_t requiredCount) : m_level(level), m_requiredCount(requiredCount) {}

    [[nodiscard]] bool IsMet(const CTourData& /*tour*/) const override { return m_met; }
    [[nodiscard]] bool Evaluate(const CTourData& tour, std::string_view completed, std::string_view item) override;
    void Forget() override { m_met = false; }

private:
    int32_t m_level;
    int32_t m_requiredCount;
    bool m_met = false;
};

/// "3*NEI_,BOA_R_2" asks for three challenges of the neighbourhood and for BOA_R_2. An empty entry ends the list.
std::vector<OrmoPtr<CUnlockPreReq>> ParsePrerequisites(std::string_view list);

}  // namespace zb_skateboarding
