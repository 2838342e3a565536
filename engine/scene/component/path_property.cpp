/*
 * Recognises path properties by type and name, and puts a template's own folder in front of the
 * paths it stores.
 */
#include "engine/scene/component/path_property.h"

#include "engine/core/io/path.h"
#include "engine/core/io/text.h"
#include "engine/core/property/iproperty.h"
#include "engine/scene/file/igo_template.h"

namespace ormo {

bool IsPathProperty(const IProperty& property) {
    return property.GetType() == kPropertyString && Contains(property.GetName(), "Path");
}

std::string ResolveTemplatePath(const IGOTemplate& source, const IProperty& property) {
    const std::string path = NormalizePathSeparators(GetPropertyValue<std::string>(&property));
    // In a template at "props/door.xml", "wood.dds" becomes "props/wood.dds".
    return path.empty() ? path : CombinePath(GetPathDirectory(source.GetPath()), path);
}

}  // namespace ormo
