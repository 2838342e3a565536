/// The states of a player's camera, by which the skater and his body choose how he is seen.
#pragma once

#include <cstdint>

namespace zb_skateboarding {

enum CameraStateId : int32_t {
    kCameraChase = 3,
    kCameraLipLeft = 4,
    kCameraLipRight = 5,
    kCameraRevolve = 7,
    kCameraSnap = 8,  ///< Jumps behind the skater at once.
    kCameraFollowData = 13,
};

}  // namespace zb_skateboarding
