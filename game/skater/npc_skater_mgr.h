/// The computer skaters in play, by name. It makes the players bump into them; their owners update them.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/container/sorted_vector_map.h"
#include "engine/core/event/event_subscription.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

class CNPCSkater;
class CSkater;

class CNPCSkaterMgr : public virtual IObject {
public:
    /// Starts listening for contacts.
    [[nodiscard]] bool Init();

    /// Loaded into the level but not registered; null when it fails to load. `fileName` serves kOtherCharacter.
    OrmoPtr<CNPCSkater> CreateNPCSkater(int32_t character, std::string_view fileName) const;
    /// In place of an earlier one of that name. Null is ignored.
    void AddSkater(CNPCSkater* skater, std::string_view name);
    void RemoveSkater(std::string_view name);
    OrmoPtr<CNPCSkater> FindSkaterByModel(uint32_t identity) const;
    const SortedVectorMap<std::string, OrmoPtr<CNPCSkater>>& GetSkaters() const { return m_skaters; }

    int32_t HandleEvent(const Event& event);

private:
    /// Only the player is pushed.
    static void BumpSkaters(CSkater& player, const CSkater& other);

    SortedVectorMap<std::string, OrmoPtr<CNPCSkater>> m_skaters;
    CEventSubscription m_contacts;
};

}  // namespace zb_skateboarding
