/*
 * Collects one attribute from chosen elements of a data file into a set, and checks a table of
 * code names against such a set. The caller can merge sets from several files in between.
 */
#include "game/base/data/name_lists.h"

#include <vector>

#include "game/base/data/code_names.h"
#include "game/base/data/xml_loader.h"
#include "game/base/diagnostics/fatal_error.h"

namespace zb_skateboarding {
namespace {

class CNameReader : public CXMLLoader {
public:
    // The element names are copied into a vector because an initializer_list doesn't own its
    // array. The texts themselves stay the caller's and must last through the parse.
    CNameReader(std::initializer_list<std::string_view> elements, std::string_view attribute)
        : m_elements(elements), m_attribute(attribute) {}

    NameList names;

private:
    void OnElement(const CXmlTag& tag) override {
        for (const std::string_view element : m_elements) {
            // A set keeps a repeated name once, so duplicates in the data go unnoticed here.
            if (tag.Is(element)) names.emplace(tag.GetText(m_attribute));
        }
    }

    std::vector<std::string_view> m_elements;
    std::string_view m_attribute;
};

}  // namespace

NameList ReadNames(std::string_view fileName, std::initializer_list<std::string_view> elements,
                   std::string_view attribute) {
    const OrmoPtr<CNameReader> reader = CreateObject<CNameReader>(elements, attribute);
    // Shipped data: a fault in it is fatal.
    (void)ParseSettingsFile(*reader, fileName);
    // A member reached through a pointer isn't moved on return by itself; without std::move the
    // whole set would be copied.
    return std::move(reader->names);
}

void RequireCodeNames(std::span<const std::string_view> table, const NameList& defined, std::string_view file,
                      std::string_view does, std::string_view element) {
    for (const std::string_view name : table) {
        // NameList compares with std::less<>, so the view is looked up without building a string.
        if (!defined.contains(name))
            FatalError("%.*s error: the game %.*s \"%.*s\", which no \"%.*s\" element defines.",
                       static_cast<int>(file.size()), file.data(), static_cast<int>(does.size()), does.data(),
                       static_cast<int>(name.size()), name.data(), static_cast<int>(element.size()), element.data());
    }
}

}  // namespace zb_skateboarding
