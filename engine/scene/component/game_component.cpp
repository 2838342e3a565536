/*
 * Implements the property and owner handling that component classes share, driven by the table
 * each class supplies through GetPropertyTable. Reading usually builds a property object from the
 * table's getter, and a write to that object travels back through SetProperty to the table's
 * setter. Copying works through properties too, so a new component receives its values after its
 * Init. The owner is held weakly, so each use locks it and copes with null.
 */
#include "engine/scene/component/game_component.h"

#include "engine/core/property/property.h"
#include "engine/render/core/iframe.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object/igame_object.h"
#include "engine/scene/object_warehouse.h"

namespace ormo {
namespace {

/// A snapshot of one of a component's values that hands every new value back. It keeps the component alive.
class CNotificationProperty : public CProperty {
public:
    explicit CNotificationProperty(IComponent* component) : m_component(component) {}

    bool SetValue(IByteSeq* value) override {
        // The base class takes the value first; the component is told only when that succeeds, and
        // gets the stored bytes.
        return CProperty::SetValue(value) && m_component->SetProperty(GetName(), GetValue());
    }

private:
    OrmoPtr<IComponent> m_component;
};

PropertyValue DecodeValue(uint32_t type, const IByteSeq& bytes) {
    PropertyValue value = type == kPropertyString ? ReadValue<std::string>(&bytes) : std::string();
    VisitNumericType(type, [&]<class T>(T) { value.emplace<T>(ReadValue<T>(&bytes)); });
    return value;
}

}  // namespace

bool CGameComponent::Init(IGameObject* owner, bool) {
    m_owner = owner;
    return true;
}

OrmoPtr<CPropertySeq> CGameComponent::GetPropertyNames() {
    const auto properties = CreateObject<CPropertySeq>();
    for (const std::string& name : GetPropertyTable().ListNames(*this)) {
        // A declared name can still give null, as when a position component has no owner frame,
        // and is left out.
        if (OrmoPtr<IProperty> property = GetProperty(name)) properties->Append(std::move(property));
    }
    return properties;
}

OrmoPtr<IProperty> CGameComponent::GetProperty(std::string_view name) {
    const auto [def, slot, exists] = GetPropertyTable().Find(*this, name);
    if (!exists) return nullptr;
    // A live property is handed out as it is, with no snapshot and no write-back wrapper.
    if (def->getLive) return def->getLive(*this, slot);

    const auto property = CreateObject<CNotificationProperty>(this);
    if (!property || !property->Init(name, def->type)) return nullptr;
    // The bytes are written straight into the property: SetValue would send the value back to the
    // component it was just read from.
    std::visit([&](const auto& value) { WriteValue(value, property->GetValue()); }, def->get(*this, slot));
    if (def->limits) property->SetLimits(MakeLimits(def->limits->first, def->limits->second));
    return property;
}

bool CGameComponent::SetProperty(std::string_view name, const IByteSeq* value) {
    const auto [def, slot, exists] = GetPropertyTable().Find(*this, name);
    if (!exists || !def->set || !value) return false;
    // Strings vary in length; other types must match exactly, so a 2-byte value for a float never
    // reaches the decoder.
    if (def->type != kPropertyString && value->GetSize() != GetPropertyTypeSize(def->type)) return false;
    return def->set(*this, slot, DecodeValue(def->type, *value));
}

OrmoPtr<IComponent> CGameComponent::CopyProperties(IGameObject* owner, bool detached) {
    const OrmoPtr<IComponent> copy = Clone();
    if (!copy || !copy->Init(owner, detached)) return nullptr;
    for (const auto properties = GetPropertyNames(); const auto& property : *properties) {
        // Each target is looked up only now, since an earlier value such as a count can bring the
        // slots after it into being.
        if (!CopyPropertyValue(property, copy->GetProperty(property->GetName()))) {
            // Init has already run with the owner, so the half-filled copy gets the chance to undo
            // its links, such as listening.
            copy->OnRemove();
            return nullptr;
        }
    }
    return copy;
}

void CGameComponent::OnRemove() {
    if (const auto owner = GetOwner()) owner->RemoveListener(QueryInterface<IEventReceiver>());
}

OrmoPtr<IFrame> CGameComponent::GetOwnerFrame() const {
    const OrmoPtr<IGameObject> owner = GetOwner();
    return owner ? owner->GetFrame() : nullptr;
}

OrmoPtr<IObjectSceneFile> CGameComponent::GetOwnerSceneFile() const {
    const OrmoPtr<IGameObject> owner = GetOwner();
    return owner ? owner->GetSceneFile() : nullptr;
}

bool CGameComponent::AttachToOwnerFrame(IFrame* frame) const {
    const OrmoPtr<IFrame> ownerFrame = GetOwnerFrame();
    if (!frame || !ownerFrame) return false;
    ownerFrame->AddChild(frame);
    return true;
}

bool CGameComponent::DetachFromOwnerFrame(IFrame* frame) const {
    const OrmoPtr<IFrame> ownerFrame = GetOwnerFrame();
    if (!frame || !ownerFrame) return false;
    ownerFrame->RemoveChild(frame);
    return true;
}

bool CGameComponent::IsInPlay(bool detached) {
    return !detached && GetCurrentRunMode() == kRunModePlay;
}

void CGameComponent::ListenToOwner() {
    if (const auto owner = GetOwner()) owner->AddListener(QueryInterface<IEventReceiver>());
}

}  // namespace ormo
