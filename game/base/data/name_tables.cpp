/*
 * Builds name and id tables at compile time from the id lists' macros, and searches them both
 * ways. Names are found by binary search in the sorted tables, ids by a walk from the front. A
 * miss gives nullopt or an empty view, which leaves the caller to decide whether it is an error.
 */
#include "game/base/data/name_tables.h"

#include <algorithm>
#include <array>
#include <span>

#include "game/base/data/animation_ids.h"
#include "game/base/data/trick_ids.h"

namespace zb_skateboarding {
namespace {

struct Entry {
    std::string_view name;
    int32_t id;
};

// Find needs its table in name order; sorting here lets the id lists stand in any order, at no
// cost at run time.
template <size_t N>
consteval std::array<Entry, N> Sorted(const Entry (&entries)[N]) {
    std::array<Entry, N> table = std::to_array(entries);
    std::ranges::sort(table, {}, &Entry::name);
    return table;
}

// The name's text is made from the identifier itself, so renaming an id also changes the name that
// data files must use.
#define ZB_ENTRY(name, id) {#name, id},
constexpr auto kNamedIds = Sorted({{"INORDER", INORDER},
                                   {"ANY_ORDER", ANY_ORDER},
                                   {"RANDOM_ORDER", RANDOM_ORDER},
                                   ZB_TRICK_IDS(ZB_ENTRY) ZB_ANIMATION_IDS(ZB_ENTRY)});
constexpr auto kActionIds = Sorted({ZB_ACTION_IDS(ZB_ENTRY)});
// Tricks and animations have separate tables for the way back, so a trick's id can't come out as
// an animation's name.
constexpr Entry kTrickIds[] = {ZB_TRICK_IDS(ZB_ENTRY)};
constexpr Entry kAnimationIds[] = {ZB_ANIMATION_IDS(ZB_ENTRY)};
#undef ZB_ENTRY

std::optional<int32_t> Find(std::span<const Entry> table, std::string_view name) {
    // The search stops at the first entry not below the name, which may be a different one, hence
    // the comparison after it. Case matters.
    const auto found = std::ranges::lower_bound(table, name, {}, &Entry::name);
    return found != table.end() && found->name == name ? std::optional(found->id) : std::nullopt;
}

std::string_view FindName(std::span<const Entry> table, int32_t id) {
    // If two names share an id, the earlier entry wins; in kActionIds that is the first by name.
    const auto found = std::ranges::find(table, id, &Entry::id);
    return found == table.end() ? std::string_view() : found->name;
}

}  // namespace

std::optional<int32_t> FindNamedId(std::string_view name) {
    return Find(kNamedIds, name);
}

std::optional<ActionId> FindActionId(std::string_view name) {
    const std::optional<int32_t> id = Find(kActionIds, name);
    return id ? std::optional(static_cast<ActionId>(*id)) : std::nullopt;
}

std::string_view GetTrickIdName(int32_t trick) {
    return FindName(kTrickIds, trick);
}

std::string_view GetAnimationIdName(int32_t animation) {
    return FindName(kAnimationIds, animation);
}

std::string_view GetActionName(ActionId action) {
    return FindName(kActionIds, action);
}

}  // namespace zb_skateboarding
