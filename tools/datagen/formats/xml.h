/// XML documents as plain values.
///
///     XmlElement root{"sounds"};
///     root.Add("sound", {{"name", "ollie"}, {"volume", 0.8f}});
///     output.Write("sounds.xml", EncodeXml(root));
#pragma once

#include <list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace datagen {

/// A number, a flag (0 or 1) or a text, as an attribute holds it.
class CValue {
public:
    CValue(std::string text) : m_text(std::move(text)) {}
    CValue(std::string_view text) : m_text(text) {}
    CValue(const char* text) : m_text(text) {}
    /// In the fewest digits that read back as the same float.
    CValue(float number);
    CValue(double number) : CValue(static_cast<float>(number)) {}
    template <class Integer>
    requires std::is_integral_v<Integer> || std::is_enum_v<Integer> CValue(Integer number)
        : m_text(std::to_string(static_cast<long long>(number))), m_type("int32") {}

    const std::string& GetText() const { return m_text; }
    /// As the engine names property types: "int32", "float" or "string".
    std::string_view GetTypeName() const { return m_type; }

private:
    std::string m_text;
    std::string_view m_type = "string";
};

struct Attribute {
    std::string name;
    CValue value;
};

using Attributes = std::vector<Attribute>;

struct XmlElement {
    std::string name;
    Attributes attributes;
    std::list<XmlElement> children;

    /// Appends a child. The reference stays valid while more are added.
    XmlElement& Add(std::string childName, Attributes childAttributes = {}) {
        return children.emplace_back(XmlElement{std::move(childName), std::move(childAttributes)});
    }
};

std::string EncodeXml(const XmlElement& root);

}  // namespace datagen
