/// The object template.
#pragma once

#include <string>
#include <string_view>

#include "engine/resource/resource.h"
#include "engine/scene/file/igo_template.h"

namespace ormo {

// Name, path and descriptor belong to each template, while the component sequence sits behind a
// pointer that several templates can share.
class CGOTemplate : public CResource, public virtual IGOTemplate {
public:
    // Comes first on a new template, since the component methods follow m_components unchecked.
    // False when the sequence can't be created.
    [[nodiscard]] bool Init(std::string_view templateName, std::string_view resourceName);

    // Does nothing, so flags passed to a template have no effect.
    void SetFlags(uint32_t) override {}
    OrmoPtr<IResource> Clone(CloneMode mode) override;

    const std::string& GetTemplateName() const override { return m_strTemplateName; }
    void SetPath(std::string_view path) override { m_strPath = path; }
    const std::string& GetPath() const override { return m_strPath; }
    void SetDescriptor(std::string_view descriptor) override { m_strDescriptor = descriptor; }
    const std::string& GetDescriptor() const override { return m_strDescriptor; }

    // The live sequence and not a copy: what a caller changes in it shows in this template and in
    // those that share it.
    OrmoPtr<CComponentSeq> GetComponents() const override { return m_components; }
    OrmoPtr<IComponent> FindComponent(ComponentKind kind) const override;
    OrmoPtr<IComponent> AddComponent(ComponentKind kind) override;
    [[nodiscard]] bool RemoveComponent(ComponentKind kind) override;
    OrmoPtr<IProperty> GetComponentProperty(ComponentKind kind, std::string_view name) const override;
    [[nodiscard]] bool SetComponentProperty(ComponentKind kind, std::string_view name, const IByteSeq* value) override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer, std::string_view folder) const override;

private:
    std::string m_strTemplateName;
    std::string m_strDescriptor;
    std::string m_strPath;
    // Null until Init.
    OrmoPtr<CComponentSeq> m_components;
};

}  // namespace ormo
