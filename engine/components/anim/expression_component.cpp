/*
 * Keeps a list of expression slots and plays one of them at a time as a flip-book on the owner's
 * eye material. Init creates the controller, Update advances it, and PlayExpression points it at
 * the owner's present model and replaces the eye expression there. The slots are plain settings
 * read at the moment of playing, so editing one later leaves an expression that is already set up
 * as it was.
 */
#include "engine/components/anim/expression_component.h"

#include "engine/anim/animation_factory.h"
#include "engine/core/io/text.h"
#include "engine/core/property/property.h"
#include "engine/core/system/log.h"
#include "engine/render/animation/iexpression_anim.h"
#include "engine/render/model/iclump.h"
#include "engine/render/texture/itexture_anim.h"
#include "engine/resource/resource_manager.h"
#include "engine/scene/object/igame_object.h"

namespace ormo {
namespace {

constexpr std::string_view kEyeExpression = "eye";
constexpr std::string_view kEyeMaterial = "vosra_eyes_Lo.001";

// Null also when there is no resource manager, so callers need only one check.
OrmoPtr<IResource> LoadResource(std::string_view path) {
    const auto resources = GetSystemPtr<CResourceManager>();
    return resources ? resources->Load(path) : nullptr;
}

}  // namespace

// The base gets the path before the load is tried, so a path that fails is not rolled back. The
// load is only a test; its result is dropped.
void CExpSlot::SetResource(std::string_view path) {
    CSlotImpl::SetResource(path);
    if (!LoadResource(path)) {
        LogError("Unable to load sound slot '%s' resource '%s'!\n", GetName().c_str(), GetResource().c_str());
    }
}

void CExpSlot::SetValueProperty(IProperty* value) {
    m_pValue = value;
}

void CExpressionComponent::DeclareProperties(CPropertyDeclarer<CExpressionComponent>& table) {
    using C = CExpressionComponent;
    table.Slots("numExps", "exp", &C::GetSlotCount, &C::SetSlotCount);
    table.AddToSlots<std::string>("name", &ISlot::GetName, &ISlot::SetName);
    // Goes through the component, not straight to the slot as name and texture do, because a new
    // material also replaces the slot's value property.
    table.AddToSlots<std::string>("material", &IExpSlot::GetMaterial, &C::SetSlotMaterial);
    table.AddToSlots<std::string>("texture", &IExpSlot::GetTexture, &IExpSlot::SetTexture);
}

bool CExpressionComponent::Init(IGameObject* owner, bool detached) {
    // May be null as far as the rest of the class is concerned: Update and PlayExpression both
    // check it.
    m_pController = CreateExpressionController();
    return CGameComponent::Init(owner, detached);
}

void CExpressionComponent::Update(float seconds) {
    if (m_pController) m_pController->Advance(seconds);
}

void CExpressionComponent::SetSlotCount(uint32_t count) {
    ApplySlotCount(m_slots, count, [] { return CreateObject<CExpSlot>(); });
}

void CExpressionComponent::AppendSlot(IExpSlot* slot) {
    // Names are not compared here; only NewSlot refuses one that is taken.
    if (slot) m_slots.emplace_back(slot);
}

OrmoPtr<IExpSlot> CExpressionComponent::NewSlot(std::string_view name) {
    const OrmoPtr<IExpSlot> slot = FindSlot(name) ? nullptr : CreateObject<CExpSlot>();
    // The number is the index the slot will have if it is appended next: with two slots in the
    // list the property is "exp2Value". It doesn't change if the list does.
    if (slot)
        slot->SetValueProperty(MakeProperty(Format("exp%dValue", static_cast<int>(m_slots.size())), std::string()));
    return slot;
}

void CExpressionComponent::SetSlotMaterial(uint32_t index, std::string_view material) {
    // The index is not checked, unlike in GetSlot, so it must be below GetSlotCount().
    m_slots[index]->SetMaterial(material);
    m_slots[index]->SetValueProperty(CreateObject<CProperty>());
}

OrmoPtr<IExpressionAnim> CExpressionComponent::PlayExpression(uint32_t index) {
    const OrmoPtr<IExpSlot> slot = GetSlot(index);
    const OrmoPtr<IGameObject> owner = GetOwner();
    const OrmoPtr<IClump> model = owner ? owner->GetClump() : nullptr;
    // Everything is checked before the controller is touched, so a call that fails here leaves the
    // earlier eye expression in place.
    if (!slot || !model || !m_pController) return nullptr;

    m_pController->SetClump(model);
    m_pController->Run();
    (void)m_pController->RemoveExpression(kEyeExpression);  // None there yet is as good.
    const OrmoPtr<IExpressionAnim> eye = m_pController->AddExpression(kEyeExpression);
    if (!eye) return nullptr;
    eye->SetMaterialName(kEyeMaterial);
    // Loaded by path on each call and not checked, so a non-null return means that the expression
    // was added, not that its flip-book was found.
    eye->SetTextureAnim(QueryPtr<ITextureAnim>(LoadResource(slot->GetTexture())));
    eye->SetChannel(EXPR_CHANGE_EYE);
    return eye;
}

}  // namespace ormo
