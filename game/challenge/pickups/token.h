/// A pickup that the tour remembers ("pickup_token"). Once collected it can't be switched on again in that tour.
#pragma once

#include "game/challenge/pickups/pickup.h"

namespace zb_skateboarding {

class CTokenPickUp : public CPickUp {
public:
    /// Takes the level's next token number, and switches on. For its creator, before Init.
    void AssignTokenName();
    /// The level's name in capitals and the number: "ROOFTOPS_1".
    const std::string& GetTokenName() const { return m_tokenName; }

    ObjectType GetType() const override { return kTypeToken; }
    void SetActive(bool on) override;

private:
    void OnCollected() override;

    std::string m_tokenName;
};

}  // namespace zb_skateboarding
