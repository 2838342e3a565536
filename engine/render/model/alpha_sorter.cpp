/*
 * Draws a clump's translucent atomics after the rest of it, so that they blend over what lies
 * behind. SetUp gives them a draw callback, which holds them back while Render draws the clump.
 * Render then draws them from the farthest to the nearest, or in the order of a number in their
 * texture names.
 */
#include "engine/render/model/alpha_sorter.h"

#include <algorithm>
#include <cstdlib>

#include "engine/render/core/kit_math.h"
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"

namespace ormo {
namespace {

constexpr size_t kSortKeyLength = 3;  // characters at the end of a texture's name

bool IsTranslucent(const kit::CGeometry& geometry) {
    return geometry.HasVertexAlpha() || std::ranges::any_of(geometry.GetMaterials(), [](const auto& material) {
               // One translucent material is enough to hold back the whole geometry.
               if (!material) return false;
               const auto& texture = material->texture;
               return material->color.a != kit::kOpaque || (texture && texture->raster && texture->raster->HasAlpha());
           });
}

int GetSortKey(const std::shared_ptr<kit::CAtomic>& atomic) {
    for (const auto& material : atomic->GetGeometry()->GetMaterials()) {
        if (!material || !material->texture) continue;
        const std::string& name = material->texture->GetName();
        // The first textured material decides. A name ending in "012" gives 12; a short name, or
        // an ending that does not start as a number, gives 0.
        return name.size() < kSortKeyLength ? 0 : std::atoi(name.c_str() + name.size() - kSortKeyLength);
    }
    return 0;
}

}  // namespace

void CAlphaSorter::SetUp(const kit::CClump* clump, int32_t mode) {
    // The callbacks hold this object's address, so it must stay in place while they are set. A
    // null clump just removes them.
    for (const auto& atomic : m_translucent) atomic->SetDrawCallback(nullptr);
    m_translucent.clear();
    m_nMode = mode;
    if (!clump || (mode != kAlphaSortByDistance && mode != kAlphaSortByTextureName)) return;

    for (const auto& atomic : clump->GetAtomics()) {
        if (!atomic->GetGeometry() || !IsTranslucent(*atomic->GetGeometry())) continue;
        atomic->SetDrawCallback([this](kit::CAtomic& drawn) { OnDraw(drawn); });
        m_translucent.push_back(atomic);
    }
    // Stable, so equal keys keep the clump's order.
    if (mode == kAlphaSortByTextureName) std::ranges::stable_sort(m_translucent, {}, GetSortKey);
}

void CAlphaSorter::Render(kit::CClump& clump) {
    m_bRendering = true;
    clump.Render();
    // Outside this span OnDraw draws at once instead of collecting.
    m_bRendering = false;

    for (const ClumpSortEntry& entry : m_byDistance) entry.atomic->Draw();
    // The entries hold plain pointers, valid for this pass only.
    m_byDistance.clear();
    if (m_nMode == kAlphaSortByTextureName) {
        for (const auto& atomic : m_translucent) atomic->Draw();
    }
}

void CAlphaSorter::OnDraw(kit::CAtomic& atomic) {
    const kit::CCamera* camera = kit::CCamera::GetCurrent();
    if (!m_bRendering || !camera) {
        // In name mode an atomic met during Render is skipped here, because Render draws the
        // sorted list itself.
        atomic.Draw();
    } else if (m_nMode == kAlphaSortByDistance) {
        const CVector3 eye = FromKit(camera->GetWorldMatrix()).GetPos();
        const float distanceSquared = eye.DistanceSquared(FromKit(atomic.GetWorldBoundingSphere().centre));
        // Keeps the list in descending order: 25 goes between 36 and 9. Squared distances sort
        // alike and need no root.
        const auto place =
            std::ranges::lower_bound(m_byDistance, distanceSquared, std::greater(), &ClumpSortEntry::distanceSquared);
        m_byDistance.insert(place, {&atomic, distanceSquared});
    }
}

}  // namespace ormo
