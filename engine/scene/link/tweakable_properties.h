/// The properties behind the tweakable server's entries. Each is named by its key and reads its value anew whenever
/// asked, so the tool always sees what the game holds now.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/property/property.h"
#include "engine/scene/link/itweakables.h"

namespace ormo {

/// Mirrors a value in the game's own storage: a number of the type's width, or a zero-terminated text.
class CMemberProperty : public CProperty {
public:
    /// False for a type code above 8 and for storage that doesn't fit the type.
    [[nodiscard]] bool Init(std::string_view name, uint32_t type, TweakableStorage storage);

    OrmoPtr<IByteSeq> GetValue() const override;
    /// Clamps and stores as a plain property does, then writes the storage. A text that doesn't fit with its
    /// terminator is refused.
    [[nodiscard]] bool SetValue(IByteSeq* value) override;

private:
    TweakableStorage m_storage;
};

/// One property of one component of a game object, found anew on every read and write. Null and false once the
/// object, the component or the property is gone, or its type has changed.
class CComponentPropertyLink : public CProperty {
public:
    [[nodiscard]] bool Init(std::string_view key, IGameObject* object, ComponentKind kind, const IProperty& property);

    OrmoPtr<IByteSeq> GetValue() const override;
    [[nodiscard]] bool SetValue(IByteSeq* value) override;

private:
    OrmoPtr<IProperty> FindProperty() const;

    OrmoWeakPtr<IGameObject> m_object;
    ComponentKind m_eKind = kComponentNone;
    std::string m_strProperty;
};

}  // namespace ormo
