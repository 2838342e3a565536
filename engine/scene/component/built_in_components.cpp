/*
 * Exposes a game object's flags and position as properties that read and write the owner directly.
 * The getters need an owner or its frame to work on, so the lookups check for it before they pass
 * the call to the base class.
 */
#include "engine/scene/component/built_in_components.h"

#include "engine/core/property/iproperty.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {

void CInfoComponent::DeclareProperties(CPropertyDeclarer<CInfoComponent>& table) {
    const auto addFlag = [&](std::string_view name, bool (IGameObject::*get)() const, void (IGameObject::*set)(bool)) {
        table.Add<uint8_t>(
            name, [get](CInfoComponent& c) { return std::invoke(get, *c.GetOwner()); },
            [set](CInfoComponent& c, uint8_t value) {
                // CInfoComponent has no SetProperty of its own, so a write can arrive here after
                // the owner is gone.
                if (const auto owner = c.GetOwner()) std::invoke(set, *owner, value != 0);
            });
    };
    addFlag("visible", &IGameObject::IsVisible, &IGameObject::SetVisible);
    addFlag("active", &IGameObject::IsActive, &IGameObject::SetActive);
}

OrmoPtr<IProperty> CInfoComponent::GetProperty(std::string_view name) {
    return GetOwner() ? CGameComponent::GetProperty(name) : nullptr;
}

void CPosComponent::DeclareProperties(CPropertyDeclarer<CPosComponent>& table) {
    constexpr std::string_view kAxisNames[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
        const auto get = [axis](CPosComponent& c) { return c.GetOwnerFrame()->GetMatrix().GetPos()[axis]; };
        table.Add<float>(kAxisNames[axis], get, [axis, get](CPosComponent& c, float value) {
            CVector3 step;
            // With x at 2 and a new value of 5 the step is (3, 0, 0): the move is relative, and
            // the other two axes keep their values.
            step[axis] = value - get(c);
            c.GetOwnerFrame()->Translate(step, kCombineAfter);
        });
    }
}

OrmoPtr<IProperty> CPosComponent::GetProperty(std::string_view name) {
    return GetOwnerFrame() ? CGameComponent::GetProperty(name) : nullptr;
}

// The base class writes through the table without asking GetProperty, so the frame is checked here
// as well.
bool CPosComponent::SetProperty(std::string_view name, const IByteSeq* value) {
    return GetOwnerFrame() && CGameComponent::SetProperty(name, value);
}

}  // namespace ormo
