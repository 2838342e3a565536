/// The component of kind "expression".
#pragma once

#include <vector>

#include "engine/components/anim/iexpression_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

// Declares the slot, which holds an expression's texture, material and editor value, and the
// component that owns the slots together with the controller that plays them. Access by name is
// done in two steps, from name to index and from index to slot, so both kinds of access share the
// same handling of a missing slot.
class IExpressionController;

class CExpSlot : public CSlotImpl<IExpSlot> {
public:
    // Slots made by raising the count all bear this name until they are given their own, so a
    // search by name can't tell them apart.
    CExpSlot() { CSlotImpl::SetName(kUndefined); }

    void SetResource(std::string_view path) override;
    void SetTexture(std::string_view path) override { m_strTexture = path; }
    const std::string& GetTexture() const override { return m_strTexture; }
    void SetMaterial(std::string_view name) override { m_strMaterial = name; }
    const std::string& GetMaterial() const override { return m_strMaterial; }
    void SetValueProperty(IProperty* value) override;
    OrmoPtr<IProperty> GetValueProperty() const override { return m_pValue; }

private:
    static constexpr const char* kUndefined = "undefined";

    // Null until NewSlot or a change of material through the component's property table sets it.
    OrmoPtr<IProperty> m_pValue;
    std::string m_strTexture = kUndefined;
    std::string m_strMaterial = kUndefined;
};

class CExpressionComponent : public CComponentImpl<CExpressionComponent, IExpressionComponent>,
                             public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CExpressionComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    void Update(float seconds) override;
    // Events are all passed on; playing is started only by a direct call.
    int32_t OnEvent(const Event&) override { return kEventPassed; }

    void SetSlotCount(uint32_t count) override;
    uint32_t GetSlotCount() const override { return static_cast<uint32_t>(m_slots.size()); }
    void AppendSlot(IExpSlot* slot) override;
    // A name that isn't found must come back from FindSlotIndex as an index outside the list,
    // which GetSlotAt turns into null.
    OrmoPtr<IExpSlot> FindSlot(std::string_view name) const override { return GetSlot(FindSlotIndex(m_slots, name)); }
    OrmoPtr<IExpSlot> GetSlot(uint32_t index) const override { return GetSlotAt(m_slots, index); }
    void RemoveSlot(std::string_view name) override { RemoveSlotAt(FindSlotIndex(m_slots, name)); }
    void RemoveSlotAt(uint32_t index) override { EraseSlotAt(m_slots, index); }
    OrmoPtr<IExpSlot> NewSlot(std::string_view name) override;
    OrmoPtr<IExpressionAnim> PlayExpression(uint32_t index) override;

private:
    // The property table's setter for "material"; it also gives the slot a fresh value property.
    void SetSlotMaterial(uint32_t index, std::string_view material);

    // Created in Init, so null before it.
    OrmoPtr<IExpressionController> m_pController;
    std::vector<OrmoPtr<IExpSlot>> m_slots;
};

}  // namespace ormo
