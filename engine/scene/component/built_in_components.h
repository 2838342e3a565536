/// The two components that every game object answers for. They hold nothing: each is a view of its owner, so that
/// scripts and the editor reach its flags and position like any other property.
#pragma once

#include <string_view>

#include "engine/scene/component/game_component.h"

namespace ormo {

/// "visible" and "active".
class CInfoComponent : public CComponentImpl<CInfoComponent, IComponent> {
public:
    static constexpr ComponentKind kKind = kComponentInfo;
    static void DeclareProperties(CPropertyDeclarer<CInfoComponent>& table);

    /// Null once the owner is gone.
    OrmoPtr<IProperty> GetProperty(std::string_view name) override;
};

/// "x", "y" and "z" of the position in the parent's space.
class CPosComponent : public CComponentImpl<CPosComponent, IComponent> {
public:
    static constexpr ComponentKind kKind = kComponentPos;
    static void DeclareProperties(CPropertyDeclarer<CPosComponent>& table);

    /// Null and false once the owner is gone.
    OrmoPtr<IProperty> GetProperty(std::string_view name) override;
    [[nodiscard]] bool SetProperty(std::string_view name, const IByteSeq* value) override;
};

}  // namespace ormo
