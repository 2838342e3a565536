/// The animation database resource.
#pragma once

#include "engine/anim/database/ianim_db.h"

namespace ormo {

class CAnimDB : public virtual IAnimDB {
public:
    /// Clears the name.
    void Init() { m_strName.clear(); }

    void SetName(std::string_view name) override { m_strName = name; }
    std::string_view GetName() const override { return m_strName; }
    uint32_t GetMemorySize() const override { return 0; }
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }
    OrmoPtr<IResource> Clone(CloneMode) override { return nullptr; }

    void SetAnimationCount(uint32_t count) override;
    uint32_t GetAnimationCount() const override { return static_cast<uint32_t>(m_entries.size()); }
    void AddAnimationEntry(IAnimationSlot* entry) override;
    void AddAnimation(std::string_view name, std::string_view resourcePath, int32_t flags, int32_t rootNode) override;
    OrmoPtr<IAnimationSlot> FindAnimation(std::string_view name) const override { return GetAnimation(IndexOf(name)); }
    OrmoPtr<IAnimationSlot> GetAnimation(uint32_t index) const override;
    void RemoveAnimationByName(std::string_view name) override { RemoveAnimation(IndexOf(name)); }
    void RemoveAnimation(uint32_t index) override;

    uint32_t GetTransitionCount() const override { return static_cast<uint32_t>(m_transitions.size()); }
    const AnimTransition* GetTransition(uint32_t index) const override;
    std::vector<AnimTransition>& GetTransitions() override { return m_transitions; }
    const AnimTransition* FindTransition(std::string_view from, std::string_view to) const override;

private:
    /// The count when there is no such entry.
    uint32_t IndexOf(std::string_view name) const;

    std::vector<AnimTransition> m_transitions;
    std::string m_strName;
    uint32_t m_uFlags = 0;
    std::vector<OrmoPtr<IAnimationSlot>> m_entries;
};

}  // namespace ormo
