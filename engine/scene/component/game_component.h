/// The base of every component: the weak link to the owner, the defaults, and everything that works on properties
/// (listing, copying, writing as XML). A kind derives from CComponentImpl and declares its properties:
///
///     class CLampComponent : public CComponentImpl<CLampComponent, ILampComponent>, public virtual IEventReceiver {
///     public:
///         static void DeclareProperties(CPropertyDeclarer<CLampComponent>& table);
///         bool Init(IGameObject* owner, bool detached) override;  // Starts with CGameComponent::Init.
///
/// and gets a row in component_factory.cpp. Its binary record is read and written through the same properties.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component/icomponent.h"
#include "engine/scene/component/property_table.h"

namespace ormo {

class IObjectSceneFile;

class CGameComponent : public virtual IComponent {
public:
    /// Stores the owner link.
    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<CPropertySeq> GetPropertyNames() override;
    OrmoPtr<IProperty> GetProperty(std::string_view name) override;
    [[nodiscard]] bool SetProperty(std::string_view name, const IByteSeq* value) override;
    OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) override;
    OrmoPtr<IFrame> GetFrame() override { return nullptr; }
    OrmoPtr<IBox> GetBoundingBox(uint32_t) override { return nullptr; }
    OrmoPtr<CEventSeq> GetEvents() override { return nullptr; }
    [[nodiscard]] bool ContainsObject(uint32_t) override { return false; }
    void Render(ICamera*) override {}
    void Update(float) override {}
    void AddToWorld() override {}
    void RemoveFromWorld() override {}
    /// Stops listening to the owner.
    void OnRemove() override;
    [[nodiscard]] bool WriteXml(IXmlWriter& writer, std::string_view filePath, IGameObject* owner) override;
    void SetExtData(const ExtDataRecord&) override {}
    std::vector<ExtDataRecord> GetExtData() const override { return {}; }

    /// These three are null for a template's component and once the owner is gone.
    OrmoPtr<IGameObject> GetOwner() const { return m_owner.Lock(); }
    OrmoPtr<IFrame> GetOwnerFrame() const;
    OrmoPtr<IObjectSceneFile> GetOwnerSceneFile() const;
    /// False when `frame` is null or there is no owner.
    bool AttachToOwnerFrame(IFrame* frame) const;
    bool DetachFromOwnerFrame(IFrame* frame) const;

protected:
    virtual const CPropertyTable& GetPropertyTable() const = 0;

    /// Whether the component takes part in play: it is not `detached` and no tool has changed the run mode.
    [[nodiscard]] static bool IsInPlay(bool detached);
    /// Makes a component that is an IEventReceiver a listener of its owner, until OnRemove.
    void ListenToOwner();

private:
    OrmoWeakPtr<IGameObject> m_owner;
};

/// Gives the component class C of the kind interface I its kind, its Clone and its property table.
template <class C, class I>
class CComponentImpl : public CGameComponent, public virtual I {
public:
    ComponentKind GetType() const final { return C::kKind; }
    OrmoPtr<IComponent> Clone() const final { return CreateObject<C>(); }

protected:
    const CPropertyTable& GetPropertyTable() const final {
        static const CPropertyTable table = [] {
            CPropertyTable declared;
            CPropertyDeclarer<C> declarer(declared);
            C::DeclareProperties(declarer);
            return declared;
        }();
        return table;
    }
};

}  // namespace ormo
