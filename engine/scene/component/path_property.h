/// A string property whose name contains "Path" holds a file path: in a scene's object relative to the scene's folder,
/// in a template relative to the template's.
#pragma once

#include <string>

namespace ormo {

class IGOTemplate;
class IProperty;

[[nodiscard]] bool IsPathProperty(const IProperty& property);

/// A path property of `source` as seen from the folder that the template was found from. An empty path stays empty.
std::string ResolveTemplatePath(const IGOTemplate& source, const IProperty& property);

}  // namespace ormo
