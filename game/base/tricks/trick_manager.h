/// Which unique tricks each character owns, and which tricks the loaded tour has performed.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/fwd.h"
#include "game/base/tricks/trick_table.h"

namespace zb_skateboarding {

class CTrickManager : public virtual IObject {
public:
    /// Also names SKATER_GAP; empty for any other id that is no trick.
    static std::string_view GetTrickName(int32_t trick);
    static ActionId GetTrickAction(int32_t trick);
    static ActionId GetTrickModifierAction(int32_t trick);
    /// Appends the tricks of that category that everybody can perform.
    static void ListBasicTricks(TrickFamily category, std::vector<int32_t>& tricks);

    /// The trick that `key` (ACTION_SKATER_STATE_UNIQUE_FLATLAND, _LIP or one of the four _COMBO actions) gives the
    /// character; kNoTrick for another key or for a character that doesn't skate.
    TrickId GetUniqueTrick(int32_t character, int32_t key) const;
    /// Turns SKATER_UNIQUE_GRAB and its like into the character's own trick; any other id stays.
    int32_t ResolveUniqueTrick(int32_t character, int32_t trick) const;
    /// Follows the custom skater's body in the menu selections.
    void BuildCustomSkaterUniqueTricks();

    /// A slide counts from either side.
    [[nodiscard]] bool IsTrickPerformed(int32_t trick) const;
    void MarkTrickPerformed(int32_t trick) { m_performed[trick] = true; }
    /// For the tour's reader and writer.
    SortedVectorMap<int32_t, bool>& GetPerformedTricks() { return m_performed; }

private:
    SortedVectorMap<int32_t, bool> m_performed;
    uint32_t m_customBody = 0;
};

}  // namespace zb_skateboarding
