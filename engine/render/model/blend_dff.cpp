/*
 * Holds a model's clumps by slot and blends the vertices of the current one between two other
 * models. SetBlendSources pairs the geometries of the three models, and Blend writes the weighted
 * positions into this model's own geometry. The pairs stay for further Blend calls if the caller
 * asks for that, but no longer than the current slot does. A full copy of the model comes from
 * loading its file again by name.
 */
#include "engine/render/model/blend_dff.h"

#include <utility>

#include "engine/resource/resource_manager.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"

namespace ormo {
namespace {

bool IsSlot(int32_t slot) {
    return slot >= 0 && slot < kDffSlotCount;
}

// Blend runs through three position arrays with one index, and this test keeps that index within
// all of them. A null geometry fails it.
bool HaveSameVertexCount(const kit::CGeometry* a, const kit::CGeometry* b) {
    return a && b && a->GetPositions().size() == b->GetPositions().size();
}

}  // namespace

// Replaces only the clump in the current slot, but the name and `borrowed` then apply to the whole
// model.
bool CBlendDff::InitWithClump(std::shared_ptr<kit::CClump> clump, std::string_view name, bool borrowed) {
    Clumps clumps = m_clumps;
    clumps[m_nCurrentSlot] = std::move(clump);
    return InitWithClumps(std::move(clumps), name, borrowed);
}

bool CBlendDff::InitWithClumps(Clumps clumps, std::string_view name, bool borrowed) {
    SetName(name);
    m_clumps = std::move(clumps);
    m_bBorrowed = borrowed;
    return true;
}

OrmoPtr<IResource> CBlendDff::Clone(CloneMode mode) {
    if (mode != kCloneShared) return Reload();

    Clumps clumps = m_clumps;
    for (auto& clump : clumps) {
        if (clump && !m_bBorrowed) clump = clump->Clone();
    }
    const OrmoPtr<CBlendDff> clone = OrmoFileCacheObj<CBlendDff>::Create(GetName());
    return clone && clone->InitWithClumps(std::move(clumps), GetName(), m_bBorrowed) ? clone : nullptr;
}

OrmoPtr<IResource> CBlendDff::Reload() const {
    const OrmoPtr<IResourceManager> resources = GetSystemPtr<CResourceManager>();
    if (!resources) return nullptr;

    // The name is a resolved path already, and the cache would only answer with this model's own geometry.
    const bool caching = resources->IsCaching();
    // A copy of the text, since the base path is emptied before the load and has to be put back
    // after it.
    const std::string basePath = resources->GetBasePath();
    resources->SetCaching(false);
    resources->SetBasePath("");
    OrmoPtr<IResource> copy = resources->Load(GetName());
    resources->SetCaching(caching);
    resources->SetBasePath(basePath);
    return copy;
}

// The pairs refer to the geometry of the slot being left, and Blend would go on changing it if
// they stayed.
void CBlendDff::SetCurrentClump(int32_t slot) {
    if (!IsSlot(slot) || slot == m_nCurrentSlot) return;
    DropBlendData();
    m_nCurrentSlot = slot;
}

bool CBlendDff::HasClump(int32_t slot) const {
    return IsSlot(slot) && m_clumps[slot];
}

// Pairing comes first, so models that don't match leave the earlier sources and pairs in place.
void CBlendDff::SetBlendSources(IDff* source, IDff* target, float weight, bool keep) {
    if (!source || !target || !PairGeometries(*source, *target)) return;
    const OrmoPtr<IDff> heldTarget = target;  // it may be the old source, which goes first
    m_blendSource = source;
    m_blendTarget = heldTarget;
    Blend(weight);
    // The blended positions stay in the geometry; only a further Blend finds nothing to do.
    if (!keep) DropBlendData();
}

// Matches atomics by their index. The pairs gather in a local list, so m_blended changes only once
// all of them fit.
bool CBlendDff::PairGeometries(const IDff& source, const IDff& target) {
    if (!GetClump() || !source.GetClump() || !target.GetClump()) return false;
    const auto& own = GetClump()->GetAtomics();
    const auto& from = source.GetClump()->GetAtomics();
    const auto& to = target.GetClump()->GetAtomics();
    if (from.size() != own.size() || to.size() != own.size()) return false;

    std::vector<BlendedGeometry> blended;
    for (size_t index = 0; index < own.size(); ++index) {
        const BlendedGeometry& paired = blended.emplace_back(
            BlendedGeometry{own[index]->GetGeometry(), from[index]->GetGeometry(), to[index]->GetGeometry()});
        if (!HaveSameVertexCount(paired.own.get(), paired.source.get()) ||
            !HaveSameVertexCount(paired.own.get(), paired.target.get())) {
            return false;
        }
    }
    m_blended = std::move(blended);
    return true;
}

// Blend overwrites this model's own positions, so a freshly loaded copy serves as the source.
void CBlendDff::BlendFromSelf(IDff* target, float weight, bool keep) {
    SetBlendSources(QueryPtr<IDff>(Reload()), target, weight, keep);
}

// Returns the number of geometries written, 0 without pairs. The weight isn't clamped: 0 gives the
// source and 1 the target, and 0.25 between 4 and 8 gives 0.75 * 4 + 0.25 * 8 = 5.
uint32_t CBlendDff::Blend(float weight) {
    for (const auto& [own, source, target] : m_blended) {
        own->Lock(kit::kLockPositions);
        const std::span<kit::Vec3> positions = own->GetPositions();
        const std::span<const kit::Vec3> from = source->GetPositions();
        const std::span<const kit::Vec3> to = target->GetPositions();
        for (size_t vertex = 0; vertex < positions.size(); ++vertex)
            positions[vertex] = (1 - weight) * from[vertex] + weight * to[vertex];
        own->Unlock();
    }
    return static_cast<uint32_t>(m_blended.size());
}

void CBlendDff::DropBlendData() {
    m_blended.clear();
    m_blendSource.Reset();
    m_blendTarget.Reset();
}

}  // namespace ormo
