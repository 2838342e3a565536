/// An object template ("tpl"): components with their values, which any number of objects start from. Its components
/// have no owner and listen to nothing, and their paths are relative to the template's folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object/iresource.h"
#include "engine/scene/component/icomponent.h"

namespace ormo {

/// kCloneCopy gives a second template that shares the components; any other mode gives the template itself.
class IGOTemplate : public virtual IResource {
public:
    virtual const std::string& GetTemplateName() const = 0;
    /// The text by which a scene file named the template.
    virtual void SetPath(std::string_view path) = 0;
    virtual const std::string& GetPath() const = 0;
    /// Free text that is not stored.
    virtual void SetDescriptor(std::string_view descriptor) = 0;
    virtual const std::string& GetDescriptor() const = 0;

    virtual OrmoPtr<CComponentSeq> GetComponents() const = 0;
    virtual OrmoPtr<IComponent> FindComponent(ComponentKind kind) const = 0;
    /// Null when the template has one of that kind, or none can be made.
    virtual OrmoPtr<IComponent> AddComponent(ComponentKind kind) = 0;
    [[nodiscard]] virtual bool RemoveComponent(ComponentKind kind) = 0;
    virtual OrmoPtr<IProperty> GetComponentProperty(ComponentKind kind, std::string_view name) const = 0;
    [[nodiscard]] virtual bool SetComponentProperty(ComponentKind kind, std::string_view name,
                                                    const IByteSeq* value) = 0;

    /// Writes the "template" element into a file in `folder`.
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer, std::string_view folder) const = 0;
};

}  // namespace ormo
