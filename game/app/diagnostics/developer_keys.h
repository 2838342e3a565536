/// The keys that "/CHEATKEYS" and "/DEBUGKEYS" switch on.
#pragma once

#include <cstdint>

namespace zb_skateboarding {

class CDeveloperKeys {
public:
    /// True for a key that nobody else may see.
    bool OnKeyDown(uint32_t key);

private:
    void OnCheatKey(uint32_t key);
    void VisitNextNPC();

    uint32_t m_nextNPC = 0;
};

}  // namespace zb_skateboarding
