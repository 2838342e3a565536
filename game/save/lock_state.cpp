/*
 * Converts lock and view states to their document names, and finds a lock state by comparing
 * against those same names, so the spelling is kept once.
 */
#include "game/save/lock_state.h"

namespace zb_skateboarding {

const char* GetLockStateName(LockState state) {
    switch (state) {
        case kLockHidden: return "kLockHidden";
        case kLockNotSelectable: return "kLockNotSelectable";
        case kLockSelectable: return "kLockSelectable";
        case kLockCompleted: return "kLockCompleted";
        // -1 and numbers outside the enumeration, such as 4, share this name.
        default: return "kLockInvalid";
    }
}

const char* GetViewStateName(ViewState state) {
    switch (state) {
        case kNotViewed: return "kNotViewed";
        case kViewed: return "kViewed";
        default: return "kViewInvalid";
    }
}

std::optional<LockState> FindLockState(std::string_view name) {
    // A state missing from this list has a name that is never found.
    for (const LockState state : {kLockInvalid, kLockHidden, kLockNotSelectable, kLockSelectable, kLockCompleted}) {
        if (name == GetLockStateName(state)) return state;
    }
    // Differs from kLockInvalid, which "kLockInvalid" itself yields.
    return std::nullopt;
}

}  // namespace zb_skateboarding
