/// A game object's animations. Its slots each name a resource: skeletal or UV animation data, a spline, an event stream
/// or a whole animation database. They are merged into one database, whose entries are played by name or by index.
///
/// The owner's listeners get the model's scene events while a skeletal animation plays, and SCENE_STOP when that, a
/// spline or an expression ends. The component obeys OBJECT_PLAY_ANIM, OBJECT_STOP_ANIM, and OBJECT_PLAY_LOOP_ANIMS and
/// OBJECT_STOP_LOOP_ANIMS, which cycle through all entries. A name or index that doesn't exist gives null, or is
/// ignored.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/anim/database/ianim_db.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

class IAnimationComponent : public virtual IComponent {
public:
    static constexpr ComponentKind kKind = kComponentAnimation;

    /// A larger count appends empty slots, 0 removes all, any other changes nothing. The database stays as it is.
    virtual void SetSlotCount(uint32_t count) = 0;
    virtual uint32_t GetSlotCount() const = 0;
    virtual OrmoPtr<IAnimationSlot> FindSlot(std::string_view name) const = 0;
    virtual OrmoPtr<IAnimationSlot> GetSlot(uint32_t index) const = 0;
    /// These two merge the new slot into the database, and the next two rebuild it.
    virtual OrmoPtr<IAnimationSlot> AddSlot(std::string_view name, IResource* resource, int32_t flags = 0,
                                            int32_t rootNode = 0) = 0;
    virtual OrmoPtr<IAnimationSlot> AddSlotFromPath(std::string_view name, std::string_view path, int32_t flags = 0,
                                                    int32_t rootNode = 0) = 0;
    virtual void RemoveSlotByName(std::string_view name) = 0;
    virtual void RemoveSlot(uint32_t index) = 0;

    /// Merges the slots anew, in order. Of two entries of one name the first stays.
    virtual void RebuildDatabase() = 0;
    virtual uint32_t GetAnimationCount() const = 0;
    virtual OrmoPtr<IAnimationSlot> FindAnimation(std::string_view name) const = 0;
    virtual OrmoPtr<IAnimationSlot> GetAnimation(uint32_t index) const = 0;
    /// The record between the two, else the one from any to `to`, else the one from `from` to any.
    virtual const AnimTransition* FindTransition(std::string_view from, std::string_view to) const = 0;

    /// A loop count of 0 plays for ever. The index is the database's.
    virtual void PlayAnimationByName(std::string_view name, uint32_t loopCount) = 0;
    virtual void PlayAnimationByIndex(uint32_t index, uint32_t loopCount) = 0;
    /// Stops the spline and the model.
    virtual void StopAnimation() = 0;
    /// These stop the spline or the model only while it plays that data.
    virtual void StopAnimationData(const IResource* data) = 0;
    virtual void StopAnimationByName(std::string_view name) = 0;
    virtual void StopAnimationByIndex(uint32_t index) = 0;

    /// The state of the model's mixer; empty without one.
    virtual OrmoPtr<IByteSeq> SaveModelState() = 0;
    virtual void LoadModelState(IByteSeq* state) = 0;
};

}  // namespace ormo
