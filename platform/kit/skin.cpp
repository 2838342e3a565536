/*
 * Turns per-vertex bone indices and weights into the matrices that move a skinned mesh.
 * FindUsedBones and Sort prepare the arrays; GetBoneMatrices then makes one set of matrices for a
 * skeleton's pose, from which GetVertexMatrix blends for each vertex. FindUsedBones refills
 * usedBones in order of first use, so Sort has to follow it for the list to end up ascending.
 */
#include "platform/kit/skin.h"

#include <algorithm>

#include "platform/kit/frame.h"
#include "platform/kit/hierarchy.h"

namespace kit {

void CSkin::FindUsedBones() {
    maxWeights = 1;
    for (const auto& weights : vertexWeights) {
        // Counts the weights before the first zero: {0.7, 0.3, 0, 0} gives 2, and four non-zero
        // weights give 4.
        maxWeights = std::max(maxWeights, int(std::ranges::find(weights, 0.0f) - weights.begin()));
    }
    usedBones.clear();
    for (size_t vertex = 0; vertex < std::min(vertexBones.size(), vertexWeights.size()); ++vertex) {
        for (int slot = 0; slot < maxWeights; ++slot) {
            const uint8_t bone = vertexBones[vertex][slot];
            if (vertexWeights[vertex][slot] != 0.0f && std::ranges::find(usedBones, bone) == usedBones.end()) {
                usedBones.push_back(bone);
            }
        }
    }
}

void CSkin::Sort() {
    for (size_t vertex = 0; vertex < std::min(vertexBones.size(), vertexWeights.size()); ++vertex) {
        auto& weights = vertexWeights[vertex];
        auto& bones = vertexBones[vertex];
        // GetVertexMatrix stops at a weight of 1 or more, so the order of the later slots has no
        // effect here.
        if (weights[0] >= 1.0f) {
            continue;
        }
        for (int next = 1; next < kWeightsPerVertex; ++next) {
            // An insertion sort in which each bone index moves with its weight: {0.2, 0.5, 0.3, 0}
            // becomes {0.5, 0.3, 0.2, 0}. Equal weights keep their order.
            for (int slot = next; slot > 0 && weights[slot] > weights[slot - 1]; --slot) {
                std::swap(weights[slot], weights[slot - 1]);
                std::swap(bones[slot], bones[slot - 1]);
            }
        }
    }
    std::ranges::sort(usedBones);
}

void CSkin::GetBoneMatrices(const CHierarchy& hierarchy, std::vector<Matrix>& bones) const {
    const bool followFrames = hierarchy.GetFlags() & kHierarchyNoMatrices;
    const CFrame* space = (hierarchy.GetFlags() & kHierarchyLocalSpace) ? hierarchy.GetParentFrame() : nullptr;
    const std::span<const Matrix> matrices = hierarchy.GetMatrices();

    bones.resize(std::min(inverseBindMatrices.size(), matrices.size()));
    for (size_t bone = 0; bone < bones.size(); ++bone) {
        Matrix toWorld = matrices[bone];
        // A node without a frame falls back to the hierarchy's own matrix, taken through the
        // parent frame if that is in local space.
        if (const CFrame* frame = followFrames ? hierarchy.GetNodeFrame(int(bone)) : nullptr) {
            toWorld = frame->GetWorldMatrix();
        } else if (space) {
            toWorld = Concat(toWorld, space->GetWorldMatrix());
        }
        // Files keep other things in the fourth element of each row.
        const Matrix& bind = inverseBindMatrices[bone];
        bones[bone] = Concat({Vec4(Vec3(bind[kRight]), 0), Vec4(Vec3(bind[kUp]), 0), Vec4(Vec3(bind[kAt]), 0),
                              Vec4(Vec3(bind[kPosition]), 1)},
                             toWorld);
    }
}

Matrix CSkin::GetVertexMatrix(size_t vertex, std::span<const Matrix> bones) const {
    // Starts from zero because the weighted matrices are summed; the weights are used as they are,
    // not rescaled to add up to 1.
    Matrix blend(0.0f);
    for (int slot = 0; slot < kWeightsPerVertex; ++slot) {
        const float weight = vertexWeights[vertex][slot];
        const uint8_t bone = vertexBones[vertex][slot];
        if (weight > 0.0f && bone < bones.size()) {
            blend += bones[bone] * weight;
        }
        if (weight >= 1.0f) {
            break;
        }
    }
    return blend;
}

}  // namespace kit
