/*
 * Writes a component as XML, leaving out the properties whose values the owner's template already
 * gives. Without an owner, a template or a matching component in it, every listed property is
 * written.
 */
#include "engine/core/io/path.h"
#include "engine/core/xml/xml_writer.h"
#include "engine/scene/component/game_component.h"
#include "engine/scene/component/path_property.h"
#include "engine/scene/file/igo_template.h"
#include "engine/scene/format/xml_elements.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

/// Whether an object made from `source` starts with this value.
bool IsInherited(const IProperty& property, const IGOTemplate& source, const IProperty* described) {
    // Paths can't be compared as they stand: the template's is first resolved through the template
    // itself, then compared with the object's text.
    if (!described || !IsPathProperty(*described)) return PropertyValuesEqual(&property, described);
    return ResolveTemplatePath(source, *described) == GetPropertyValue<std::string>(&property);
}

OrmoPtr<IElement> MakePropertyElement(const IProperty& property, std::string_view filePath) {
    std::string value = PropertyValueToText(&property).value_or("");
    if (property.GetType() == kPropertyString) value = MakeRelativePath(value, filePath);

    const OrmoPtr<IElement> element = MakeNamedElement("property", property.GetName());
    element->AddAttrString("type", GetPropertyTypeName(property.GetType()));
    element->AddAttrString("value", value);
    return element;
}

}  // namespace

bool CGameComponent::WriteXml(IXmlWriter& writer, std::string_view filePath, IGameObject* owner) {
    const OrmoPtr<IGOTemplate> source = owner ? owner->GetTemplate() : nullptr;
    const OrmoPtr<IComponent> description = source ? source->FindComponent(GetType()) : nullptr;

    bool written = writer.WriteStartElement(MakeNamedElement("component", GetComponentKindName(GetType())));
    bool differs = !description;
    for (const auto properties = GetPropertyNames(); const auto& property : *properties) {
        if (description && IsInherited(*property, *source, description->GetProperty(property->GetName()))) continue;
        // A failed write is remembered but doesn't stop the loop, so the closing element is still
        // attempted.
        written &= writer.WriteElement(MakePropertyElement(*property, filePath));
        differs = true;
    }
    written &= writer.WriteEndElement();

    const std::vector<ExtDataRecord> extData = GetExtData();
    // With no description, differs is already true, so the null pointer is not read. One differing
    // property is enough to write all the extension data, even records equal to the template's.
    if (differs || extData != description->GetExtData()) {
        for (const ExtDataRecord& record : extData)
            written &= writer.WriteElement(MakeExtDataElement(GetType(), record));
    }
    return written;
}

}  // namespace ormo
