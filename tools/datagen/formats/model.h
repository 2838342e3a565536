/// Models ("dff"): meshes on frames or on a skeleton, and particle emitters.
///
///     output.Write("models/crate.dff", EncodeDff({.parts = {{.mesh = crate}}, .textures = {{"wood",
///     wood.ToImage()}}}));
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/particles/emitter_definition.h"
#include "tools/datagen/formats/mesh.h"
#include "tools/datagen/formats/textures.h"
#include "tools/datagen/output.h"

namespace kit {
class CClump;
}

namespace datagen {

/// As a parent, or as a part's place: the model's own frame.
inline constexpr int kModelRoot = -1;

/// A frame, or a bone of the skeleton.
struct Node {
    int id = -1;                     ///< What the engine finds it by; -1 for none, which no bone may have.
    int parent = kModelRoot;         ///< The index of an earlier node of the same list.
    Matrix matrix = kit::kIdentity;  ///< Relative to the parent. For bones, the pose in which skins are modelled.
};

/// One atomic. A mesh with weights is skinned and lies in the model's space, wherever the part hangs; any other lies
/// in the space of its frame or bone. A part that is to be merged into another model must hang on a bone.
struct Part {
    Mesh mesh;
    int frame = kModelRoot;
    int bone = kModelRoot;                         ///< In place of `frame`.
    std::vector<kit::EmitterDefinition> emitters;  ///< Their textures are `NamedTexture`s. The mesh may be empty.
    bool visible = true;
    bool solid = true;  ///< Whether collision queries see it.
    /// Off for models that are blended with each other, whose vertices must match one to one.
    bool mergeVertices = true;
};

struct Model {
    std::vector<Part> parts;
    std::vector<Texture> textures;
    std::vector<Node> frames;
    /// Depth first from its one root. Animations have one track for each bone, in this order.
    std::vector<Node> skeleton;
};

Bytes EncodeDff(const Model& model);

/// Each node's place in the model's space.
std::vector<Matrix> GetModelMatrices(std::span<const Node> nodes);
/// Its textures are only names.
std::shared_ptr<kit::CClump> ToKitClump(const Model& model);

}  // namespace datagen
