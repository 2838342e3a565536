/// The name and the flags word, which all resources of the renderer keep alike.
#pragma once

#include <string>

#include "engine/core/object/iresource.h"

namespace ormo {

constexpr uint32_t kInitialResourceFlags = 2;

/// A resource that ignores its flags word.
class CRenderResource : public virtual IResource {
public:
    std::string_view GetName() const override { return m_strName; }
    void SetName(std::string_view name) { m_strName = name; }
    uint32_t GetMemorySize() const override { return 0; }
    void SetFlags(uint32_t) override {}
    uint32_t GetFlags() const override { return kInitialResourceFlags; }

private:
    std::string m_strName;
};

/// A resource that stores its flags word.
class CFlaggedRenderResource : public CRenderResource {
public:
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }

private:
    uint32_t m_uFlags = kInitialResourceFlags;
};

}  // namespace ormo
