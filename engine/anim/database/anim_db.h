/// The animation database resource.
#pragma once

#include "engine/anim/database/ianim_db.h"
#include "engine/resource/resource.h"

namespace ormo {

// Holds its records by value but its entries by pointer, so an entry passed to AddAnimationEntry
// is shared: later changes to that slot show here too.
class CAnimDB : public CResource, public virtual IAnimDB {
public:
    /// Clears the name.
    void Init() { SetName({}); }

    void SetName(std::string_view name) override { CResource::SetName(name); }
    // Copying isn't supported in any mode, so a caller must be ready for null.
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

    void SetAnimationCount(uint32_t count) override;
    uint32_t GetAnimationCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    void AddAnimationEntry(IAnimationSlot* entry) override;
    void AddAnimation(std::string_view name, std::string_view resourcePath, int32_t flags, int32_t rootNode) override;
    // A missing name becomes the entry count, one past the last index, and the lookup by index
    // then decides the answer.
    OrmoPtr<IAnimationSlot> FindAnimation(std::string_view name) const override { return GetAnimation(IndexOf(name)); }
    OrmoPtr<IAnimationSlot> GetAnimation(uint32_t index) const override;
    void RemoveAnimationByName(std::string_view name) override { RemoveAnimation(IndexOf(name)); }
    void RemoveAnimation(uint32_t index) override;

    uint32_t GetTransitionCount() const override { return static_cast<uint32_t>(m_transitions.size()); }
    const AnimTransition* GetTransition(uint32_t index) const override;
    // The caller edits the list itself, as the XML loader does when it appends records.
    std::vector<AnimTransition>& GetTransitions() override { return m_transitions; }
    const AnimTransition* FindTransition(std::string_view from, std::string_view to) const override;

private:
    /// The count when there is no such entry.
    uint32_t IndexOf(std::string_view name) const;

    std::vector<AnimTransition> m_transitions;
    std::vector<OrmoPtr<IAnimationSlot>> m_entries;
};

}  // namespace ormo
