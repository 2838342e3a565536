/// The tests between two volumes, chosen by their pair of types. A pair that has no test never meets.
#pragma once

#include <optional>

#include "engine/collision/coll_data.h"

namespace ormo {

class ICollisionVolume;

/// The first contact during the frame. Unless both volumes are boxes, or both spheres or both atomics, the normals
/// are the same whichever comes first.
std::optional<Contact> FindPairContact(const ICollisionVolume& first, const ICollisionVolume& second);
/// Whether the two meet at any time during the frame.
[[nodiscard]] bool TestPair(const ICollisionVolume& first, const ICollisionVolume& second);

}  // namespace ormo
