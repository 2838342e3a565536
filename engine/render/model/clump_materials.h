/// Walks over the materials of a kit clump.
#pragma once

#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/material.h"

namespace ormo {

/// The first material, in atomic order and then in material order, for which `matches` is true; null when none is.
template <class Predicate>
std::shared_ptr<kit::CMaterial> FindMaterial(const kit::CClump& clump, Predicate matches) {
    for (const auto& atomic : clump.GetAtomics()) {
        if (!atomic->GetGeometry()) continue;
        for (const auto& material : atomic->GetGeometry()->GetMaterials()) {
            if (material && matches(*material)) return material;
        }
    }
    return nullptr;
}

/// A material that several atomics use is visited for each of them.
template <class Visitor>
void ForEachMaterial(const kit::CClump& clump, Visitor visit) {
    FindMaterial(clump, [&](kit::CMaterial& material) {
        visit(material);
        return false;
    });
}

/// Gives every material the colour and makes it count. All that share the materials show it.
inline void TintClump(const kit::CClump& clump, kit::Color color) {
    for (const auto& atomic : clump.GetAtomics()) {
        if (const auto& geometry = atomic->GetGeometry())
            geometry->SetFlags(geometry->GetFlags() | kit::kGeometryModulateColor);
    }
    ForEachMaterial(clump, [&](kit::CMaterial& material) { material.color = color; });
}

}  // namespace ormo
