/*
 * Plays UV animations on the materials of models. ApplyTo collects a model's animated materials,
 * BindMaterials swaps their animations for those of the same name in a dictionary, and Update
 * writes the current time to each material. The material list is shared by all of these steps, so
 * a model should be added before PlayOnMaterials, which binds only what is listed at that moment.
 */
#include "engine/anim/texture_coord_animation.h"

#include <algorithm>

#include "engine/render/model/idff.h"
#include "platform/kit/anim/uv_animation.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/material.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

/// A material that several atomics use is listed for each.
kit::MaterialList FindAnimatedMaterials(const IDff* model) {
    kit::MaterialList materials;
    if (!model || !model->GetClump()) return materials;
    for (const auto& atomic : model->GetClump()->GetAtomics()) {
        if (!atomic->GetGeometry()) continue;
        for (const auto& material : atomic->GetGeometry()->GetMaterials()) {
            // Update and BindMaterials use the animator without a test, so only materials that
            // have one may be listed.
            if (material && material->uvAnimator && material->uvAnimator->HasAnimations())
                materials.push_back(material);
        }
    }
    return materials;
}

}  // namespace

bool CTextureCoordAnimationData::Init(std::string_view name, std::shared_ptr<const kit::CUvAnimDictionary> dictionary) {
    SetName(name);
    // A null dictionary is accepted; BindMaterials then turns to the current one.
    m_pDictionary = std::move(dictionary);
    return true;
}

void CTextureCoordAnimation::Update(float seconds) {
    ORMO_CHECK_MAIN_THREAD();
    CAnimationImpl::Update(seconds);
    for (const auto& material : m_materials) {
        // The time is read after the base class has updated.
        material->uvAnimator->SetTime(GetTime());
        material->uvAnimator->ApplyTo(*material);
    }
}

void CTextureCoordAnimation::PlayOnMaterials(IAnimationData* data) {
    ORMO_CHECK_MSG(QueryPtr<ITextureCoordAnimationData>(data), "not texture-coordinate animation data");
    Stop();
    SetData(data);
    // Binding reads the data set just before, and comes ahead of Play so that playback starts with
    // the new animations.
    BindMaterials();
    Play();
}

void CTextureCoordAnimation::BindMaterials() {
    const auto data = QueryPtr<ITextureCoordAnimationData>(GetData());
    const auto dictionary =
        data && data->GetDictionary() ? data->GetDictionary() : kit::CUvAnimDictionary::GetCurrent();
    if (!dictionary) return;

    for (const auto& material : m_materials) {
        kit::CUvAnimator& animator = *material->uvAnimator;
        for (uint32_t slot = 0; slot < kit::CUvAnimator::kSlotCount; ++slot) {
            const auto present = animator.GetAnimation(slot);
            // An empty slot, or a name that the dictionary lacks, leaves the slot as it was.
            if (const auto found = present ? dictionary->Find(present->GetName()) : nullptr) {
                // The last animation found decides the duration of the whole player.
                m_fDuration = found->GetDuration();
                animator.SetAnimation(slot, found);
            }
        }
    }
}

void CTextureCoordAnimation::ApplyTo(IDff* model) {
    for (const auto& material : FindAnimatedMaterials(model)) {
        // Keeps each material once, although the search may give it several times.
        if (std::ranges::find(m_materials, material) == m_materials.end()) m_materials.push_back(material);
    }
}

void CTextureCoordAnimation::RemoveFrom(IDff* model) {
    for (const auto& material : FindAnimatedMaterials(model)) std::erase(m_materials, material);
}

}  // namespace ormo
