/// The entries of animation databases and the slots of animation components.
#pragma once

#include "engine/anim/database/ianim_db.h"

namespace ormo {

/// Loads `path` from the resource manager's base path or, failing that, as it stands. The name of a loaded resource
/// holds its base path already, and slots, databases and saved states all load by such names again.
OrmoPtr<IResource> LoadAnimationResource(std::string_view path);

/// Names its resource without loading it.
class CAnimationReferenceSlot : public virtual IAnimationSlot {
public:
    explicit CAnimationReferenceSlot(std::string_view name = {}, int32_t flags = 0, int32_t rootNode = 0)
        : m_strName(name), m_iFlags(flags), m_iRootNode(rootNode) {}

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetResourcePath(std::string_view path) override { m_strResourcePath = path; }
    const std::string& GetResourcePath() const override { return m_strResourcePath; }
    const std::string& GetFailedPath() const override;
    OrmoPtr<IResource> GetAnimation() const override { return nullptr; }
    void SetResource(IResource* resource) override { m_strResourcePath = resource ? resource->GetName() : ""; }
    void SetFlags(int32_t flags) override { m_iFlags = flags; }
    int32_t GetFlags() const override { return m_iFlags; }
    void SetRootNode(int32_t node) override { m_iRootNode = node; }
    int32_t GetRootNode() const override { return m_iRootNode; }

private:
    std::string m_strName;
    std::string m_strResourcePath;
    int32_t m_iFlags;
    int32_t m_iRootNode;
};

/// Loads its resource and holds it.
class CAnimationSlot : public CAnimationReferenceSlot {
public:
    using CAnimationReferenceSlot::CAnimationReferenceSlot;

    void SetResourcePath(std::string_view path) override;
    const std::string& GetFailedPath() const override { return m_strFailedPath; }
    OrmoPtr<IResource> GetAnimation() const override { return m_pResource; }
    void SetResource(IResource* resource) override;

private:
    OrmoPtr<IResource> m_pResource;
    std::string m_strFailedPath;
};

}  // namespace ormo
