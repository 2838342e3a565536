/// A model resource: up to five kit clumps, one for each level of detail, of which one is current.
/// Every load of a cached model gives a copy with its own frames and skeleton; the geometry and materials are shared.
#pragma once

#include <memory>

#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"

namespace kit {
class CClump;
}

namespace ormo {

constexpr int32_t kDffSlotCount = 5;
/// The slots below it hold the lower levels of detail, the coarsest first.
constexpr int32_t kFullModelSlot = 4;

class IDff : public virtual IResource {
public:
    /// Of the current slot; null when that is empty.
    virtual const std::shared_ptr<kit::CClump>& GetClump() const = 0;
    /// A change of slot drops the blend sources. A slot that doesn't exist is ignored.
    virtual void SetCurrentClump(int32_t slot) = 0;
    virtual int32_t GetCurrentClumpIndex() const = 0;
    [[nodiscard]] virtual bool HasClump(int32_t slot) const = 0;
};

using IDffSeq = ISeq<OrmoPtr<IDff>>;

/// A model whose vertex positions can be set between those of two others. The three need the same atomics in the same
/// order, with the same vertex counts; otherwise nothing changes. The result shows in every copy of the model.
class IBlendDff : public virtual IDff {
public:
    /// Blends at once; with `keep`, later calls of Blend use the same two models.
    virtual void SetBlendSources(IDff* source, IDff* target, float weight, bool keep) = 0;
    /// The source is this model as its file holds it.
    virtual void BlendFromSelf(IDff* target, float weight, bool keep) = 0;
    /// 0 is the source and 1 the target. Answers the number of atomics blended.
    virtual uint32_t Blend(float weight) = 0;
    [[nodiscard]] virtual bool HasBlendSources() const = 0;
};

}  // namespace ormo
