/// The classes behind the XML object model.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/xml/ielement.h"

namespace ormo {

// Both texts are copied in, so the views passed to the constructor or the setters need not outlive
// the call. The getters hand out references to the members, which show a later change.
class CAttr : public virtual IAttr {
public:
    CAttr() = default;
    CAttr(std::string_view name, std::string_view value) : m_strName(name), m_strValue(value) {}

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetValue(std::string_view value) override { m_strValue = value; }
    const std::string& GetValue() const override { return m_strValue; }

private:
    std::string m_strName;
    std::string m_strValue;
};

class CAttrGroup : public virtual IAttrGroup {
public:
    using IAttrGroup::Items;
    std::span<OrmoPtr<IAttr>> Items() override { return m_pAttrs->Items(); }
    [[nodiscard]] bool Insert(uint32_t index, OrmoPtr<IAttr> attr) override {
        return m_pAttrs->Insert(index, std::move(attr));
    }
    [[nodiscard]] bool Erase(uint32_t index) override { return m_pAttrs->Erase(index); }
    void Resize(uint32_t count) override { m_pAttrs->Resize(count); }
    void Reserve(uint32_t count) override { m_pAttrs->Reserve(count); }
    uint32_t GetCapacity() const override { return m_pAttrs->GetCapacity(); }

private:
    // Made together with the group and const, so one group keeps one sequence for life and the
    // forwarders above use it without a check.
    const OrmoPtr<CAttrSeq> m_pAttrs = CreateObject<CAttrSeq>();
};

// A bare element has neither group nor children, which `Attrs()` and `Children()` dereference
// unchecked, so `Init` has to succeed first.
class CElement : public virtual IElement {
public:
    /// False without a group, or when memory runs out.
    [[nodiscard]] bool Init(std::string_view name, IAttrGroup* attrs);

    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }
    void SetAttrGroup(IAttrGroup* attrs) override;
    // `IElement::Attrs()` dereferences the temporary pointer returned here, so its reference lasts
    // only while this member or another holder keeps the group.
    OrmoPtr<IAttrGroup> GetAttrGroup() const override { return m_pAttrs; }
    OrmoPtr<IElementSeq> GetChildren() const override { return m_pChildren; }

private:
    std::string m_strName;
    OrmoPtr<IAttrGroup> m_pAttrs;
    OrmoPtr<IElementSeq> m_pChildren;
};

}  // namespace ormo
