/// Reading the game's XML data. Anything wrong with a data file is a fatal error that names the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/xml/iparser.h"
#include "game/base/fwd.h"

namespace zb_skateboarding {

/// One start tag, valid during the call that hands it over.
class CXmlTag {
public:
    CXmlTag(std::string_view name, const IAttrGroup& attributes) : m_name(name), m_attributes(attributes) {}

    bool Is(std::string_view name) const { return m_name == name; }
    std::optional<std::string_view> Find(std::string_view attribute) const { return m_attributes.FindValue(attribute); }

    /// For these four the attribute is required.
    std::string_view GetText(std::string_view attribute) const;
    float GetFloat(std::string_view attribute) const;
    int32_t GetInt(std::string_view attribute) const;
    /// True for exactly "true".
    bool GetBool(std::string_view attribute) const;

    /// A fatal error that names the file and this element.
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    std::string_view m_name;
    const IAttrGroup& m_attributes;
};

/// The base of the game's content handlers.
class CXMLLoader : public virtual IContentHandler {
public:
    void StartElement(std::string_view name, IAttrGroup& attributes) final { OnElement({name, attributes}); }

protected:
    virtual void OnElement(const CXmlTag& tag) = 0;
};

/// Both answer true, or never return: a malformed document, or an engine error logged meanwhile, is fatal.
bool ParseXmlFile(IContentHandler& handler, std::string_view fileName);
bool ParseXmlBuffer(IContentHandler& handler, std::string_view text);

/// The file being parsed, for messages; "XML file" when there is none.
const char* GetXmlFileName();

}  // namespace zb_skateboarding
