/// Every trick: its family, what the player presses for it, what it looks like and what it is called.
#pragma once

#include <span>
#include <string_view>

#include "game/base/data/animation_ids.h"
#include "game/base/data/trick_ids.h"
#include "game/base/input/action_ids.h"

namespace zb_skateboarding {

/// The numbers 1 to 6 are the trick book's categories.
enum TrickFamily : int32_t { kOllie, kManual, kGrind, kLip, kFlip, kGrab, kDoubleGrab, kSkitch };

struct TrickInfo {
    TrickId id;
    TrickFamily family;
    ActionId action;
    AnimationId animation;
    std::string_view name;
    ActionId modifier = kNoAction;  ///< Held together with `action`.
};

/// In the order of their ids.
std::span<const TrickInfo> GetTricks();
/// Null for an id that is no trick.
const TrickInfo* FindTrick(int32_t id);

/// Whether only some characters can perform it.
[[nodiscard]] bool IsUniqueTrick(int32_t id);
/// The same slide entered from the edge's other side; kNoTrick for any other trick.
TrickId GetLinkedSlide(int32_t id);
/// What a held trick ends with; kNoAnimation when it just blends out.
AnimationId GetExitAnimation(AnimationId held);

}  // namespace zb_skateboarding
