/// What resource classes share: a name and flags, and the way into the resource cache.
///
///     class CThing : public CResource, public virtual IThing { ... Clone ... };
///     OrmoPtr<CThing> loaded = OrmoFileCacheObj<CThing>::Create(name);  // found by name for as long as it lives
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/object/iresource.h"

namespace ormo {

class IResourceManager;
template <class T>
class OrmoFileCacheObj;

/// Leaves `Clone` to supply.
class CResource : public virtual IResource {
public:
    static constexpr uint32_t kDefaultFlags = 2;

    std::string_view GetName() const override { return m_strName; }
    void SetName(std::string_view name) { m_strName = name; }
    uint32_t GetMemorySize() const override { return 0; }
    void SetFlags(uint32_t flags) override { m_uiFlags = flags; }
    uint32_t GetFlags() const override { return m_uiFlags; }

private:
    std::string m_strName;
    uint32_t m_uiFlags = kDefaultFlags;
};

/// Tells the resource manager of one resource's creation and, when it is destroyed itself, of that resource's end.
class CResourceAnnouncement {
public:
    CResourceAnnouncement() = default;
    CResourceAnnouncement(const CResourceAnnouncement&) = delete;
    CResourceAnnouncement& operator=(const CResourceAnnouncement&) = delete;
    ~CResourceAnnouncement();

    void Begin(IResource& resource);

private:
    IResource* m_pResource = nullptr;
    OrmoWeakPtr<IResourceManager> m_pManager;  ///< Weak: a resource may outlive the engine.
};

/// A resource of class T that announces its creation and its last release to the resource manager.
template <class T>
class OrmoResourceCacheObj : public T {
public:
    template <class... Args>
    static OrmoPtr<T> Create(Args&&... args) {
        return Announced(CreateObject<OrmoResourceCacheObj>(std::forward<Args>(args)...));
    }

protected:
    template <class... Args>
    explicit OrmoResourceCacheObj(Args&&... args) : T(std::forward<Args>(args)...) {}

private:
    friend class OrmoFileCacheObj<T>;

    static OrmoPtr<T> Announced(OrmoPtr<OrmoResourceCacheObj> object) {
        if (object) object->m_announcement.Begin(*object);
        return object;
    }

    CResourceAnnouncement m_announcement;  ///< Destroyed before the T, which is then still whole.
};

/// The same for a resource that comes from a file: `T::SetName` gives it the name under which it is cached.
template <class T>
class OrmoFileCacheObj {
public:
    /// `args` go to T's constructor.
    template <class... Args>
    static OrmoPtr<T> Create(std::string_view name, Args&&... args) {
        auto object = CreateObject<OrmoResourceCacheObj<T>>(std::forward<Args>(args)...);
        if (object) object->SetName(name);
        return OrmoResourceCacheObj<T>::Announced(std::move(object));
    }
};

}  // namespace ormo
