/*
 * Keeps a list of slots, each loading its spline as soon as its path is set, so a path set through
 * the ResourcePath property loads the same way as one given to AddSlot.
 */
#include "engine/scene/component/spline_component.h"

#include "engine/core/system/log.h"
#include "engine/render/animation/ispline.h"
#include "engine/resource/resource_manager.h"

namespace ormo {
namespace {

class CSplineSlot : public CSlotImpl<ISplineSlot> {
public:
    void SetResource(std::string_view path) override {
        CSlotImpl::SetResource(path);
        const std::string& stored = GetResource();
        // An empty path drops the spline without logging. A failed load leaves null, and the path
        // stays stored.
        m_spline = stored.empty() ? nullptr : GetSystemPtr<CResourceManager>()->LoadAs<ISpline>(stored);
        if (!m_spline && !stored.empty()) {
            LogError("Unable to load spline slot '%s' resource '%s'!\n", GetName().c_str(), stored.c_str());
        }
    }
    OrmoPtr<ISpline> GetSpline() const override { return m_spline; }

private:
    OrmoPtr<ISpline> m_spline;
};

}  // namespace

void CSplineComponent::DeclareProperties(CPropertyDeclarer<CSplineComponent>& table) {
    // The index is read from the digits just before the key, so "spline2Name" means slot 2
    // whatever text comes first.
    table.Slots("numSplines", "spline", &CSplineComponent::GetSlotCount, &CSplineComponent::SetSlotCount,
                CPropertyTable::kIndexBeforeKey);
    table.AddToSlots<std::string>("Name", &ISlot::GetName, &ISlot::SetName);
    table.AddToSlots<std::string>("ResourcePath", &ISlot::GetResource, &ISlot::SetResource);
}

bool CSplineComponent::Init(IGameObject* owner, bool detached) {
    if (!CGameComponent::Init(owner, detached)) return false;
    if (IsInPlay(detached)) ListenToOwner();
    return true;
}

void CSplineComponent::SetSlotCount(uint32_t count) {
    ApplySlotCount(m_slots, count, [] { return CreateObject<CSplineSlot>(); });
}

OrmoPtr<ISplineSlot> CSplineComponent::AddSlot(std::string_view name, std::string_view path) {
    SetSlotCount(GetSlotCount() + 1);
    const OrmoPtr<ISplineSlot> slot = m_slots.back();
    // The name goes first because SetResource puts it in its error message.
    slot->SetName(name);
    slot->SetResource(path);
    return slot;
}

}  // namespace ormo
