/*
 * Gives tweakable entries two kinds of live property on top of CProperty, which holds the name and
 * type. A member property copies the game's bytes into the base's value when read, and on a write
 * lets the base accept the value before the bytes go back. A component link holds a weak pointer,
 * a kind and a property name, and looks the property up again for each call.
 */
#include "engine/scene/link/tweakable_properties.h"

#include <algorithm>
#include <cstring>

#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

// The view points into the storage itself and lasts no longer than those bytes. A storage of 'a',
// 'b', 0, 'x' gives "ab".
std::string_view StoredText(TweakableStorage storage) {
    const std::string_view characters(reinterpret_cast<const char*>(storage.data()), storage.size());
    return characters.substr(0, characters.find('\0'));
}

}  // namespace

bool CMemberProperty::Init(std::string_view name, uint32_t type, TweakableStorage storage) {
    const bool fits = type == kPropertyString
                          ? !storage.empty()
                          : GetPropertyTypeSize(type) != 0 && storage.size() == GetPropertyTypeSize(type);
    if (!fits || !CProperty::Init(name, type)) return false;
    m_storage = storage;
    // The result is dropped: the call loads the base's value from the storage, which therefore has
    // to be set first.
    GetValue();
    return true;
}

OrmoPtr<IByteSeq> CMemberProperty::GetValue() const {
    const OrmoPtr<IByteSeq> value = CProperty::GetValue();
    if (GetType() == kPropertyString) {
        // A text that fills its storage without a terminator ends where the storage does.
        CopyStringToByteSeq(StoredText(m_storage), *value);
    } else {
        // Both are the number's bytes in the host's (little-endian) order.
        value->Assign(std::span(reinterpret_cast<const uint8_t*>(m_storage.data()), m_storage.size()));
    }
    return value;
}

bool CMemberProperty::SetValue(IByteSeq* value) {
    if (!value) return false;
    // One byte is kept for the terminator, so a storage of 8 takes at most 7 characters. Tested
    // before the base stores anything.
    if (GetType() == kPropertyString && ReadByteSeqString(value).size() >= m_storage.size()) return false;
    if (!CProperty::SetValue(value)) return false;
    if (GetType() == kPropertyString) {
        const std::string text = ReadByteSeqString(value);
        std::memcpy(m_storage.data(), text.data(), text.size());
        m_storage[text.size()] = std::byte{0};
    } else {
        std::memcpy(m_storage.data(), value->Items().data(), m_storage.size());
    }
    return true;
}

bool CComponentPropertyLink::Init(std::string_view key, IGameObject* object, ComponentKind kind,
                                  const IProperty& property) {
    if (!object || !CProperty::Init(key, property.GetType())) return false;
    m_object = object;
    m_eKind = kind;
    m_strProperty = property.GetName();
    return true;
}

OrmoPtr<IProperty> CComponentPropertyLink::FindProperty() const {
    const OrmoPtr<IGameObject> object = m_object.Lock();
    OrmoPtr<IProperty> property = object ? object->GetComponentProperty(m_eKind, m_strProperty) : nullptr;
    // A property of the same name but another type counts as gone, since its bytes would be read
    // by the type taken at Init.
    return property && property->GetType() == GetType() ? property : nullptr;
}

OrmoPtr<IByteSeq> CComponentPropertyLink::GetValue() const {
    const OrmoPtr<IProperty> property = FindProperty();
    return property ? property->GetValue() : nullptr;
}

bool CComponentPropertyLink::SetValue(IByteSeq* value) {
    const OrmoPtr<IProperty> property = FindProperty();
    return property && property->SetValue(value);
}

}  // namespace ormo
