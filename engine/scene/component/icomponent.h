/// A component gives a game object one thing: a model, a sound set, a script. An object holds at most one of a kind.
/// Files and the editor reach a component through its named properties, game code through its kind's own interface,
/// which derives from IComponent and names its kind in `static constexpr ComponentKind kKind`.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/event/event.h"
#include "engine/core/object/object.h"
#include "engine/core/property/component_kind.h"
#include "engine/core/property/iproperty.h"
#include "engine/scene/object/safe_seq.h"

namespace ormo {

class IXmlWriter;
class IBox;
class ICamera;
class IFrame;
class IGameObject;

/// One "componentExtData" element: what a component stores beside its properties.
struct ExtDataRecord {
    struct Attribute {
        std::string name;
        std::string value;
        [[nodiscard]] bool operator==(const Attribute&) const = default;
    };

    std::string descriptor;
    std::vector<Attribute> attributes;
    [[nodiscard]] bool operator==(const ExtDataRecord&) const = default;
};

class IComponent : public virtual IObject {
public:
    /// Binds the component to its owner; false refuses it. A template's components are `detached` and have no owner.
    [[nodiscard]] virtual bool Init(IGameObject* owner, bool detached) = 0;
    virtual ComponentKind GetType() const = 0;

    /// The listed properties, each count before the slots that it governs.
    virtual OrmoPtr<CPropertySeq> GetPropertyNames() = 0;
    /// Null for an unknown name. Setting the property's value changes the component.
    virtual OrmoPtr<IProperty> GetProperty(std::string_view name) = 0;
    /// `value` holds the bytes of the type: `MakeValue(1.5f)`. False for an unknown name or a refused value.
    [[nodiscard]] virtual bool SetProperty(std::string_view name, const IByteSeq* value) = 0;
    /// Sets a property from its text form, as a scene file does.
    bool SetPropertyText(std::string_view name, std::string_view text);

    /// A component of the same kind and values, initialised for `owner`; null when the kind can't be copied.
    virtual OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) = 0;
    /// A new, uninitialised component of the same class.
    virtual OrmoPtr<IComponent> Clone() const = 0;

    /// The frame of the component's own render object or volume, if it has one.
    virtual OrmoPtr<IFrame> GetFrame() = 0;
    virtual OrmoPtr<IBox> GetBoundingBox(uint32_t mode) = 0;
    /// The events that the component raises, if any.
    virtual OrmoPtr<CEventSeq> GetEvents() = 0;
    /// Whether one of the component's render objects has that identity.
    [[nodiscard]] virtual bool ContainsObject(uint32_t identity) = 0;

    virtual void Render(ICamera* camera) = 0;
    virtual void Update(float seconds) = 0;
    virtual void AddToWorld() = 0;
    virtual void RemoveFromWorld() = 0;
    /// The component is about to leave its object. When the object is being destroyed it can no longer be reached.
    virtual void OnRemove() = 0;

    /// Writes the "component" element and the extension data; where `owner` has a template, only what differs from
    /// it. Rooted paths are written relative to the folder of `filePath`.
    [[nodiscard]] virtual bool WriteXml(IXmlWriter& writer, std::string_view filePath, IGameObject* owner) = 0;
    virtual void SetExtData(const ExtDataRecord& record) = 0;
    virtual std::vector<ExtDataRecord> GetExtData() const = 0;
    /// SetExtData for each record in order.
    void ReadExtData(std::span<const ExtDataRecord> records);
};

using CComponentSeq = CSafeSeq<IComponent>;

/// The first component of that kind, or null.
OrmoPtr<IComponent> FindComponentOfKind(const CComponentSeq& components, ComponentKind kind);

}  // namespace ormo
