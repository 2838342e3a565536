#include "game/menu/sbmenu/layout_check.h"

#include <set>
#include <string>

#include "engine/core/io/text.h"
#include "game/base/data/xml_loader.h"

namespace sbmenu {
namespace {

/// The names of a scene file's objects, which are what a menu finds its elements by.
class CLayoutNames : public zb_skateboarding::CXMLLoader {
public:
    std::set<std::string, std::less<>> names;

private:
    void OnElement(const zb_skateboarding::CXmlTag& tag) override {
        if (!tag.Is("instance")) return;
        if (const auto name = tag.Find("name")) names.emplace(*name);
    }
};

}  // namespace

void CheckLayout(const CMenuBase& menu) {
    using namespace zb_skateboarding;
    const std::string& path = menu.GetScenePath();
    const OrmoPtr<CLayoutNames> layout = CreateObject<CLayoutNames>();
    ParseXmlFile(*layout, path);
    std::vector<std::string_view> wanted;
    menu.ListLayoutElements(wanted);
    const CXmlDocumentScope scope(path);
    const std::string& menuName = menu.GetName();
    for (const std::string_view name : wanted) {
        if (layout->names.contains(name)) continue;
        ReportXmlFault(Format("the layout has no element \"%.*s\", which the menu \"%s\" names.",
                              static_cast<int>(name.size()), name.data(), menuName.c_str()));
    }
}

}  // namespace sbmenu
