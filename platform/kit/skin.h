// How the vertices of a geometry follow the bones of a skeleton.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "platform/kit/types.h"

namespace kit {

class CHierarchy;

inline constexpr int kWeightsPerVertex = 4;

/// Bone i is node i of the hierarchy that the atomic is bound to (`CAtomic::SetHierarchy`).
class CSkin {
public:
    /// How a file splits the meshes for devices with few bone registers. Kept for writing; drawing has no such limit.
    struct Split {
        uint32_t boneLimit = 0;
        std::vector<uint8_t> boneRemap;
        std::vector<std::array<uint8_t, 2>> meshRuns;
        std::vector<std::array<uint8_t, 2>> runs;
    };

    std::vector<std::array<uint8_t, kWeightsPerVertex>> vertexBones;
    std::vector<std::array<float, kWeightsPerVertex>> vertexWeights;
    /// For each bone, from the geometry's space to the bone's.
    std::vector<Matrix> inverseBindMatrices;
    std::vector<uint8_t> usedBones;
    int maxWeights = kWeightsPerVertex;
    Split split;

    /// Works out `maxWeights` and `usedBones` (in order of first use) from the weights.
    void FindUsedBones();
    /// Puts each vertex's heaviest weight first and the used bones in ascending order.
    void Sort();
    /// Fills `bones` with each bone's transform from the geometry's space to the world.
    void GetBoneMatrices(const CHierarchy& hierarchy, std::vector<Matrix>& bones) const;
    /// The blend of `bones` that moves one vertex. Bones that do not exist have no effect.
    Matrix GetVertexMatrix(size_t vertex, std::span<const Matrix> bones) const;
};

}  // namespace kit
