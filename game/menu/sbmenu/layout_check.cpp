/*
 * Compares the names that a menu's code uses with the instance names in its scene file, and
 * reports those that are missing.
 */
#include "game/menu/sbmenu/layout_check.h"

#include <string>

#include "engine/core/io/text.h"
#include "game/base/data/name_lists.h"
#include "game/base/data/xml_loader.h"

namespace sbmenu {

void CheckLayout(const CMenuBase& menu) {
    const std::string& path = menu.GetScenePath();
    // The objects of the scene, by which the menu finds its elements.
    const zb_skateboarding::NameList layout = zb_skateboarding::ReadNames(path, {"instance"}, "name");
    std::vector<std::string_view> wanted;
    // The views point at text owned elsewhere, such as the menu's own name, so the list is used
    // only while the menu lives.
    menu.ListLayoutElements(wanted);
    // The message below leaves out the path, which this scope supplies.
    const zb_skateboarding::CXmlDocumentScope scope(path);
    const std::string& menuName = menu.GetName();
    for (const std::string_view name : wanted) {
        if (layout.contains(name)) continue;
        zb_skateboarding::ReportXmlFault(Format("the layout has no element \"%.*s\", which the menu \"%s\" names.",
                                                static_cast<int>(name.size()), name.data(), menuName.c_str()));
    }
}

}  // namespace sbmenu
