/// Building one model out of part models that were made for the same skeleton.
#pragma once

namespace kit {
class CAtomic;
class CClump;
}  // namespace kit

namespace ormo {

/// Adds a copy of `part` to `target`, on the bone that has the node id of the part's own frame.
/// False, and no change, when the target has no skeleton or no such bone.
[[nodiscard]] bool AttachAtomicToSkeleton(const kit::CAtomic& part, kit::CClump& target);

}  // namespace ormo
