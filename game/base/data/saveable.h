/// A section of a saved XML document.
#pragma once

#include <string_view>

namespace zb_skateboarding {

class CSaveDocument;

enum SaveScope { kScopeOwnFile, kScopeGlobal };

class ISaveable {
public:
    virtual ~ISaveable() = default;

    /// Appends the section's elements.
    virtual void Save(CSaveDocument& document) const = 0;
    /// Picks the section out of the whole document. False ends the loading of that document.
    [[nodiscard]] virtual bool Load(std::string_view document) = 0;

    SaveScope GetScope() const { return m_scope; }

protected:
    explicit ISaveable(SaveScope scope) : m_scope(scope) {}

private:
    SaveScope m_scope;
};

}  // namespace zb_skateboarding
