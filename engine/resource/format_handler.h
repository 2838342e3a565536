/// Format handlers turn files into resources, one handler for each file extension. Each is an engine system, which
/// start-up code obtains and registers with the resource manager.
#pragma once

#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/object/iresource.h"

namespace ormo {

class IResourceFormatHandler : public virtual IObject {
public:
    /// Reads the file `name`; null on failure. `contents`, when given, holds the file's bytes for the formats that can
    /// be read from memory. The resource manager passes none.
    virtual OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) = 0;
    /// Opens the file as a resource that is read while it plays; null for a format that doesn't stream.
    virtual OrmoPtr<IResource> LoadStream(std::string_view name) = 0;
    /// False for a resource of another kind, and for a format that is never written.
    [[nodiscard]] virtual bool Save(IResource* resource, std::string_view name) = 0;
    /// Lower case, without the dot.
    virtual std::string_view GetExtension() const = 0;
};

/// The base of handlers: it neither streams nor saves, which leaves `Load` to supply.
class CFormatHandler : public virtual IResourceFormatHandler {
public:
    OrmoPtr<IResource> LoadStream(std::string_view) override { return nullptr; }
    [[nodiscard]] bool Save(IResource*, std::string_view) override { return false; }
    std::string_view GetExtension() const override { return m_extension; }

protected:
    explicit CFormatHandler(const char* extension) : m_extension(extension) {}

private:
    std::string_view m_extension;
};

}  // namespace ormo
