/*
 * Turns an item's list of prerequisites into objects and answers whether a tour meets them.
 * ParsePrerequisites makes a level count from each entry with a star and a single challenge from
 * any other. A single challenge is looked up in the tour afresh, whereas a level count keeps its
 * answer in m_met until Forget.
 */
#include "game/save/unlock_prerequisites.h"

#include <algorithm>

#include "engine/core/io/text.h"
#include "game/save/tour_data.h"

namespace zb_skateboarding {
namespace {

enum Level : int32_t { kNeighborhood, kBoardwalk, kRooftops, kCastle, kSkatepark };

// The prefix may stand anywhere in the name, so a challenge's name and a counted entry such as
// "3*NEI_" both work. A name with none of the four prefixes counts as the skatepark's.
int32_t GetLevelOfName(std::string_view name) {
    for (const Level level : {kNeighborhood, kBoardwalk, kCastle, kRooftops}) {
        if (Contains(name, GetLevelIdPrefix(level))) return level;
    }
    return kSkatepark;
}

}  // namespace

bool CChallengeUnlockPreReq::IsMet(const CTourData& tour) const {
    return tour.GetLockState(m_challenge) == kLockCompleted;
}

bool CChallengeUnlockPreReq::Evaluate(const CTourData& tour, std::string_view completed, std::string_view /*item*/) {
    // The challenge just won counts even if the tour doesn't have it as completed yet.
    return m_challenge == completed || IsMet(tour);
}

bool CWorldUnlockPreReq::Evaluate(const CTourData& tour, std::string_view completed, std::string_view item) {
    // The castle's boss is looked at after a win in any level.
    const bool isCastleBoss = item == "CAS_B_1" && m_level == kCastle;
    // A win in another level leaves the count alone and returns the remembered answer.
    if (isCastleBoss || completed.empty() || GetLevelOfName(completed) == m_level) {
        const std::string_view prefix = isCastleBoss ? "CAS" : GetLevelIdPrefix(m_level);
        // Once met, it stays met until Forget. With 3 required, a count of 2 leaves m_met as it
        // was and a count of 3 sets it.
        m_met |= static_cast<int32_t>(tour.CountLocksWithPrefixAndState(prefix, kLockCompleted)) >= m_requiredCount;
    }
    return m_met;
}

std::vector<OrmoPtr<CUnlockPreReq>> ParsePrerequisites(std::string_view list) {
    std::vector<OrmoPtr<CUnlockPreReq>> prerequisites;
    while (!list.empty() && list.front() != ',') {
        const std::string_view entry = list.substr(0, list.find(','));
        if (Contains(entry, "*")) {
            prerequisites.push_back(CreateObject<CWorldUnlockPreReq>(GetLevelOfName(entry), TextToInt(entry)));
        } else {
            prerequisites.push_back(CreateObject<CChallengeUnlockPreReq>(entry));
        }
        // The comma goes with the entry, except after the last one, which has none.
        // "3*NEI_,BOA_R_2" loses 7 characters, then min(8, 7) = 7, and is empty.
        list.remove_prefix(std::min(entry.size() + 1, list.size()));
    }
    return prerequisites;
}

}  // namespace zb_skateboarding
