/// From volumes to the plain records that the collision maths works on.
#pragma once

#include "engine/collision/math/capsule.h"
#include "engine/collision/math/swept_box.h"
#include "engine/render/collision/icollision_volume.h"

namespace ormo {

inline const CMatrix& OrIdentity(const CMatrix* orientation) {
    static constexpr CMatrix kIdentity;
    return orientation ? *orientation : kIdentity;
}

/// The way of the volume's centre during the frame.
inline CTSegment GetPath(const ICollisionVolume& volume) {
    return {volume.GetPrevPosition(), volume.GetPosition()};
}

inline CVector3 GetMotion(const ICollisionVolume& volume) {
    return volume.GetPosition() - volume.GetPrevPosition();
}

inline CTSweptBox MakeSweptBox(const ICollBoundBox& box) {
    return {GetPath(box), box.GetHalfExtents(), OrIdentity(box.GetOrientation())};
}

inline CTCapsule MakeCapsule(const ICollCapsule& capsule, const CVector3& centre) {
    return {centre, capsule.GetLength(), capsule.GetBoundingRadius(), OrIdentity(capsule.GetOrientation())};
}

}  // namespace ormo
