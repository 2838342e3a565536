/// Modifiers change a model's pose after its animation has been sampled. Initialise one, attach it, then every frame
/// Update and Apply it. Nodes are skeleton indices, and matrices are in world space.
///
/// A modifier does nothing while it is not attached, names a node that the skeleton doesn't have, or once its clump has
/// died or changed its model.
#pragma once

#include <cstdint>
#include <span>

#include "engine/core/object/object.h"

namespace kit {
class CHierarchy;
}

namespace ormo {

class CMatrix;
class IClump;

enum ModifierFlags : uint32_t {
    kModifyPosition = 1,  ///< Sets the bone's position; makes a limb reach for its target.
    kModifyRotation = 2,  ///< Sets the rotation of the bone, or of the limb's end.
};

class ISkeletalModifier : public virtual IObject {
public:
    /// The ancestors of the modifier's first node, from the root down, and then its own nodes.
    virtual std::span<const int> GetNodeChain() const = 0;
    /// The end of that chain, from the parent of the modifier's first node on.
    virtual std::span<const int> GetEndNode() const = 0;

    /// Writes the skeleton's current pose; the bone matrices follow at their next update. False when it did nothing.
    [[nodiscard]] virtual bool Apply() = 0;
    virtual void Update(float seconds) = 0;

    /// Holds neither.
    virtual void Attach(kit::CHierarchy* hierarchy, IClump* clump) = 0;
    virtual void AttachWithChain(kit::CHierarchy* hierarchy, IClump* clump, std::span<const int> nodes) = 0;
    virtual void SetNodeChain(std::span<const int> nodes) = 0;
    /// Detaches, and sets the flags.
    virtual void Reset(uint32_t flags) = 0;
    virtual void SetFlags(uint32_t flags) = 0;
    virtual uint32_t GetFlags() const = 0;
};

/// Puts one bone where a matrix says.
class IBoneTransformModifier : public virtual ISkeletalModifier {
public:
    /// `source` is borrowed, and read at every Apply.
    [[nodiscard]] virtual bool Init(int node, uint32_t flags, const CMatrix* source) = 0;
};

/// Bends a limb of two bones so that its end reaches a target, or stretches it towards one that is out of reach.
class IIkModifier : public virtual ISkeletalModifier {
public:
    /// `target` is borrowed; without one the modifier has a matrix of its own. The weight starts at 1.
    [[nodiscard]] virtual bool Init(int root, int middle, int end, uint32_t flags, CMatrix* target) = 0;
    /// Moves the weight linearly. Ignored when it is already on its way there and will arrive no later.
    virtual void BlendTo(float weight, float seconds) = 0;
    virtual float GetWeight() const = 0;
    virtual float GetTargetWeight() const = 0;
    /// Never null; write through it to move the target.
    virtual CMatrix* GetTarget() = 0;
};

}  // namespace ormo
