/// The XML object model: elements with attributes and children. There is no text content, and every value is a text.
/// Names are compared with case, and look-ups take the first match in document order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/container/sequence.h"
#include "engine/core/object/object.h"

namespace ormo {

class IAttr : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetValue(std::string_view value) = 0;
    virtual const std::string& GetValue() const = 0;

    void SetValueInt(int32_t value);
    /// Six decimals.
    void SetValueFloat(float value);
};

using IAttrSeq = ISeq<OrmoPtr<IAttr>>;
using CAttrSeq = CInterfaceSeqImpl2<IAttr>;

/// The attributes of one element, in document order: `for (const auto& attr : attrs)`. Two may share a name.
class IAttrGroup : public IAttrSeq {
public:
    OrmoPtr<IAttr> FindAttr(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const { return FindValue(name).has_value(); }

    /// The texts live as long as the attribute keeps its value.
    std::optional<std::string_view> FindValue(std::string_view name) const;

    /// `missing` stands in for an absent attribute only: a text that is no number reads as 0 (see `TextToInt`).
    std::string_view GetString(std::string_view name, std::string_view missing = {}) const;
    int32_t GetInt(std::string_view name, int32_t missing = 0) const;
    float GetFloat(std::string_view name, float missing = 0) const;
};

class IElement;
using IElementSeq = ISeq<OrmoPtr<IElement>>;
using CElementSeq = CInterfaceSeqImpl2<IElement>;

class IElement : public virtual IObject {
public:
    virtual void SetName(std::string_view name) = 0;
    virtual const std::string& GetName() const = 0;

    /// Shares the group; null is ignored, so an element always has one.
    virtual void SetAttrGroup(IAttrGroup* attrs) = 0;
    virtual OrmoPtr<IAttrGroup> GetAttrGroup() const = 0;
    /// Never null.
    virtual OrmoPtr<IElementSeq> GetChildren() const = 0;

    /// The same two, borrowed: `element.Attrs().GetInt("id")`, `for (const auto& child : element.Children())`.
    const IAttrGroup& Attrs() const { return *GetAttrGroup(); }
    const IElementSeq& Children() const { return *GetChildren(); }

    OrmoPtr<IAttr> GetAttr(std::string_view name) const { return Attrs().FindAttr(name); }

    /// Each appends a new attribute, also when one of that name exists.
    OrmoPtr<IAttr> AddAttr(std::string_view name) { return AddAttrString(name, {}); }
    OrmoPtr<IAttr> AddAttrString(std::string_view name, std::string_view value);
    OrmoPtr<IAttr> AddAttrInt(std::string_view name, int32_t value);
    OrmoPtr<IAttr> AddAttrFloat(std::string_view name, float value);

    /// False for null and for an element that is already a child.
    [[nodiscard]] bool AddChild(IElement* child);
    /// False for an element that is no child.
    [[nodiscard]] bool RemoveChild(const IElement* child);
    OrmoPtr<IElement> FindChild(std::string_view name) const;
};

/// A new element without children, sharing `attrs` or with a group of its own. Null when memory runs out.
OrmoPtr<IElement> MakeElement(std::string_view name, IAttrGroup* attrs = nullptr);

}  // namespace ormo
