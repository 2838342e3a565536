/// One drawable mesh at one frame: either a part of a model, which it only wraps, or a free-standing mesh built by
/// code.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/core/container/sequence.h"
#include "engine/core/event/scene_element.h"

namespace kit {
class CAtomic;
}

namespace ormo {

class ICollisionMgr;
class ICollisionVolume;
class IFrame;
class IGeometry;

class IAtomic : public virtual ISceneElement {
public:
    virtual const std::shared_ptr<kit::CAtomic>& GetRwAtomic() const = 0;
    virtual OrmoPtr<IFrame> GetFrame() const = 0;
    [[nodiscard]] virtual bool IsWrapped() const = 0;
    /// Only stored.
    virtual void SetUserValue(int32_t value) = 0;
    virtual int32_t GetUserValue() const = 0;

    // Each of these answers the atomic's volume, whose user object the atomic becomes.
    virtual OrmoPtr<ICollisionVolume> GetCollisionVolume() const = 0;
    /// A volume made of the atomic's triangles.
    virtual OrmoPtr<ICollisionVolume> CreateAtomicCollisionVolume(ICollisionMgr* manager) = 0;
    /// A box, atomic or sphere volume; any other type keeps the present one.
    virtual OrmoPtr<ICollisionVolume> CreateCollisionVolume(int32_t type, ICollisionMgr* manager) = 0;
    virtual OrmoPtr<ICollisionVolume> SetCollisionVolume(ICollisionVolume* volume) = 0;

    /// The mesh, for editing. Null while it is locked already, and for a wrapped atomic.
    virtual OrmoPtr<IGeometry> LockGeometry() = 0;
    /// Builds what is drawn anew from the mesh. A mesh with a sequence shorter than its points changes nothing.
    virtual void UnlockGeometry() = 0;
};

using IAtomicSeq = ISeq<OrmoPtr<IAtomic>>;

/// Whether one of `atomics`, which may be null, has that identity.
[[nodiscard]] inline bool HasAtomic(const IAtomicSeq* atomics, uint32_t identity) {
    return atomics && std::ranges::any_of(atomics->Items(), [&](const IAtomic* atomic) {
               return atomic && atomic->GetIdentity() == identity;
           });
}

}  // namespace ormo
