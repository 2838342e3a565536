/// The spline component.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/component/game_component.h"
#include "engine/scene/component/ispline_component.h"

namespace ormo {

// Gives an object's splines names and indices. Lookup and removal by name first turn the name into
// an index and then share the path of the index methods; events are passed on without being acted
// on.
class CSplineComponent : public CComponentImpl<CSplineComponent, ISplineComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CSplineComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    int32_t OnEvent(const Event&) override { return kEventPassed; }

    void SetSlotCount(uint32_t count) override;
    uint32_t GetSlotCount() const override { return static_cast<uint32_t>(m_slots.size()); }
    OrmoPtr<ISplineSlot> AddSlot(std::string_view name, std::string_view path) override;
    OrmoPtr<ISplineSlot> FindSlot(std::string_view name) const override {
        // A name without a slot has to yield an index out of range, which GetSlotAt answers with
        // null.
        return GetSlot(FindSlotIndex(m_slots, name));
    }
    OrmoPtr<ISplineSlot> GetSlot(uint32_t index) const override { return GetSlotAt(m_slots, index); }
    void RemoveSlot(std::string_view name) override { RemoveSlotAt(FindSlotIndex(m_slots, name)); }
    void RemoveSlotAt(uint32_t index) override { EraseSlotAt(m_slots, index); }

private:
    // A slot's position is the index in its property names, so the third slot has "spline2Name".
    std::vector<OrmoPtr<ISplineSlot>> m_slots;
};

}  // namespace ormo
