/*
 * Implements attribute and child handling for elements on top of plain sequences. Lookups by name
 * go through one linear search, typed getters convert the text it finds, and typed setters write
 * text back. An element gets its attribute group and child list in Init, and the adding and
 * finding methods rely on both being there.
 */
#include "engine/core/xml/element.h"

#include <algorithm>

#include "engine/core/io/text.h"

namespace ormo {
namespace {

// Null entries are skipped. When names repeat, the first in sequence order wins and the later ones
// stay hidden from lookups.
template <class T>
T* FindNamed(const ISeq<OrmoPtr<T>>& items, std::string_view name) {
    for (T* item : items) {
        if (item && item->GetName() == name) return item;
    }
    return nullptr;
}

}  // namespace

void IAttr::SetValueInt(int32_t value) {
    SetValue(std::to_string(value));
}

void IAttr::SetValueFloat(float value) {
    // Six decimals are written, so 0.5 is stored as 0.500000 and 0.0000001 as 0.000000.
    SetValue(Format("%f", static_cast<double>(value)));
}

OrmoPtr<IAttr> IAttrGroup::FindAttr(std::string_view name) const {
    return FindNamed(*this, name);
}

std::optional<std::string_view> IAttrGroup::FindValue(std::string_view name) const {
    if (const IAttr* attr = FindNamed(*this, name)) return attr->GetValue();
    return std::nullopt;
}

std::string_view IAttrGroup::GetString(std::string_view name, std::string_view missing) const {
    // The fallback stands in only for an absent attribute; one that is present but empty yields
    // its empty text.
    return FindValue(name).value_or(missing);
}

int32_t IAttrGroup::GetInt(std::string_view name, int32_t missing) const {
    const auto value = FindValue(name);
    // Text that is present always goes to TextToInt, even when it is no number; `missing` is not
    // used for it.
    return value ? TextToInt(*value) : missing;
}

float IAttrGroup::GetFloat(std::string_view name, float missing) const {
    const auto value = FindValue(name);
    return value ? TextToFloat(*value) : missing;
}

OrmoPtr<IAttr> IElement::AddAttrString(std::string_view name, std::string_view value) {
    OrmoPtr<IAttr> attr = CreateObject<CAttr>(name, value);
    // Appends without looking for the name, so a second attribute of the same name doesn't replace
    // the first.
    if (attr) GetAttrGroup()->Append(attr);
    return attr;
}

OrmoPtr<IAttr> IElement::AddAttrInt(std::string_view name, int32_t value) {
    OrmoPtr<IAttr> attr = AddAttr(name);
    if (attr) attr->SetValueInt(value);
    return attr;
}

OrmoPtr<IAttr> IElement::AddAttrFloat(std::string_view name, float value) {
    OrmoPtr<IAttr> attr = AddAttr(name);
    if (attr) attr->SetValueFloat(value);
    return attr;
}

bool IElement::AddChild(IElement* child) {
    const OrmoPtr<IElementSeq> children = GetChildren();
    // Compares pointers, not names: siblings may share a name, but the same object can't be added
    // twice.
    if (!child || std::find(children->begin(), children->end(), child) != children->end()) return false;
    children->Append(child);
    return true;
}

bool IElement::RemoveChild(const IElement* child) {
    const OrmoPtr<IElementSeq> children = GetChildren();
    // The iterator distance is the index. For a child that isn't among three, it is 3, one past
    // the last, and Erase's answer is returned.
    return children->Erase(
        static_cast<uint32_t>(std::find(children->begin(), children->end(), child) - children->begin()));
}

OrmoPtr<IElement> IElement::FindChild(std::string_view name) const {
    return FindNamed(Children(), name);
}

OrmoPtr<IElement> MakeElement(std::string_view name, IAttrGroup* attrs) {
    const OrmoPtr<IAttrGroup> group =
        attrs ? OrmoPtr<IAttrGroup>(attrs) : OrmoPtr<IAttrGroup>(CreateObject<CAttrGroup>());
    OrmoPtr<CElement> element = CreateObject<CElement>();
    // A group that couldn't be created arrives in Init as null and fails there, so the caller gets
    // null, not a half-built element.
    if (!element || !element->Init(name, group)) return nullptr;
    return element;
}

bool CElement::Init(std::string_view name, IAttrGroup* attrs) {
    m_strName = name;
    m_pAttrs = attrs;
    m_pChildren = CreateObject<CElementSeq>();
    return m_pAttrs && m_pChildren;
}

void CElement::SetAttrGroup(IAttrGroup* attrs) {
    // Null is ignored, so the group that Init required is never lost.
    if (attrs) m_pAttrs = attrs;
}

}  // namespace ormo
