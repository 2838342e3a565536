/// A model's set of animations: named entries, and records that say how to blend from one to another.
/// Look-ups walk the lists in order, and the first match wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object/iresource.h"

namespace ormo {

enum AnimationSlotFlags : int32_t { kAnimSlotRemapped = 1 };

/// A named animation resource. A database's own entries only name theirs; a component's slots load them.
class IAnimationSlot : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    /// A slot that loads does so at once. Its path then becomes the resource's name, or empty when the load failed.
    virtual void SetResourcePath(std::string_view path) = 0;
    virtual const std::string& GetResourcePath() const = 0;
    /// The path of a load that failed, under the base path of the time, which `GetResourcePath` forgets; empty after
    /// any other change.
    virtual const std::string& GetFailedPath() const = 0;
    /// Null in a slot that doesn't load.
    virtual OrmoPtr<IResource> GetAnimation() const = 0;
    virtual void SetResource(IResource* resource) = 0;
    /// Set the flags before the resource: that is when they reach it.
    virtual void SetFlags(int32_t flags) = 0;
    virtual int32_t GetFlags() const = 0;
    virtual void SetRootNode(int32_t node) = 0;
    virtual int32_t GetRootNode() const = 0;
};

struct AnimTransition {
    float blendTime = 0;  ///< Seconds.
    /// The window in which the blend may start; equal values mean at once.
    int32_t frameStart = -1;
    int32_t frameEnd = -1;
    /// Entry names; an empty one stands for any animation.
    std::string fromAnim;
    std::string toAnim;

    [[nodiscard]] bool operator==(const AnimTransition&) const = default;
};

class IAnimDB : public virtual IResource {
public:
    virtual void SetName(std::string_view name) = 0;

    /// A larger count appends empty entries and 0 removes them all; any other changes nothing.
    virtual void SetAnimationCount(uint32_t count) = 0;
    virtual uint32_t GetAnimationCount() const = 0;
    virtual void AddAnimationEntry(IAnimationSlot* entry) = 0;
    virtual void AddAnimation(std::string_view name, std::string_view resourcePath, int32_t flags,
                              int32_t rootNode) = 0;
    /// Entry names are compared with case.
    virtual OrmoPtr<IAnimationSlot> FindAnimation(std::string_view name) const = 0;
    virtual OrmoPtr<IAnimationSlot> GetAnimation(uint32_t index) const = 0;
    virtual void RemoveAnimationByName(std::string_view name) = 0;
    virtual void RemoveAnimation(uint32_t index) = 0;

    /// A record's address holds until the list changes.
    virtual uint32_t GetTransitionCount() const = 0;
    virtual const AnimTransition* GetTransition(uint32_t index) const = 0;
    virtual std::vector<AnimTransition>& GetTransitions() = 0;
    /// Compares without case. An empty name matches only an empty name.
    virtual const AnimTransition* FindTransition(std::string_view from, std::string_view to) const = 0;
};

}  // namespace ormo
