/// Gives the resource manager another base path until the end of a scope.
#pragma once

#include <string>
#include <string_view>

#include "engine/resource/resource_manager.h"

namespace ormo {

class CScopedBasePath {
public:
    explicit CScopedBasePath(std::string_view path) { m_resources->SetBasePath(path); }
    CScopedBasePath(const CScopedBasePath&) = delete;
    CScopedBasePath& operator=(const CScopedBasePath&) = delete;
    ~CScopedBasePath() { m_resources->SetBasePath(m_strPrevious); }

private:
    OrmoPtr<IResourceManager> m_resources = GetSystemPtr<CResourceManager>();
    std::string m_strPrevious = m_resources->GetBasePath();
};

/// Loads the binary twin of an XML file that is missing: the same name with 'b' as its last letter.
inline OrmoPtr<IResource> LoadBinaryTwin(std::string_view name) {
    if (name.empty()) return nullptr;
    std::string binaryName(name);
    binaryName.back() = 'b';
    // A handler's name is resolved already.
    const CScopedBasePath basePath("");
    return GetSystemPtr<CResourceManager>()->Load(binaryName);
}

}  // namespace ormo
