/// Triangles and their materials, as models and worlds are described. See modelling/mesh_builder.h for making them.
///
/// Space is right-handed with y up, lengths are centimetres, and front faces wind counter-clockwise.
/// Texture coordinate v = 0 is a picture's top row.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/kit/geometry.h"
#include "platform/kit/skin.h"
#include "platform/kit/texture.h"

namespace datagen {

using kit::Color;
using kit::Matrix;
using kit::Vec2;
using kit::Vec3;

inline constexpr kit::Sampling kTiled{kit::Filter::kLinearMipLinear, kit::Address::kWrap, kit::Address::kWrap};
inline constexpr kit::Sampling kClamped{kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp};

/// Textures are named without folder or extension, in at most 31 characters: one of the file's own, or an image in the
/// folder "textures" next to it. Textures that are in use at the same time need different names.
struct Material {
    std::string texture;        ///< Empty for none.
    Color color = kit::kWhite;  ///< Multiplies the texture; an alpha below 255 makes the surface translucent.
    kit::Sampling sampling = kTiled;
    float ambient = 1.0f;
    float diffuse = 1.0f;
    std::string environmentMap;  ///< Added as a reflection, `reflection` strong. It needs a lit mesh.
    float reflection = 0.5f;
    std::string dualTexture;  ///< Blended over the first by its alpha. Not together with an environment map.
    std::string uvAnimation;  ///< Of a dictionary that was loaded before; see `CPackage::AddUvAnimations`.

    bool operator==(const Material&) const = default;
};

struct Vertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
    Color color = kit::kWhite;
    std::array<uint8_t, kit::kWeightsPerVertex> bones{};  ///< Indices into the model's skeleton.
    std::array<float, kit::kWeightsPerVertex> weights{};  ///< They sum to 1; all 0 in a mesh without a skin.
};

struct Face {
    std::array<Vertex, 3> corners;
    uint32_t material = 0;
};

enum class Shading {
    kLit,           ///< By the scene's lights alone: black without any. Vertex colours are dropped.
    kPrelit,        ///< By the vertex colours alone, so white ones show the texture as it is. Normals are dropped.
    kPrelitAndLit,  ///< The sum of both.
};

/// Faces share nothing here; equal vertices are merged when a file is written.
struct Mesh {
    std::vector<Face> faces;
    std::vector<Material> materials;
    Shading shading = Shading::kLit;
};

/// All zeros without faces.
kit::Box GetBounds(std::span<const Face> faces);

/// A texture that is only a name, which is all that a material or an emitter stores of it.
std::shared_ptr<kit::CTexture> NamedTexture(std::string_view name, kit::Sampling sampling = kTiled);

// For the writers of models and worlds.

kit::MaterialList ToKitMaterials(const Mesh& mesh);
/// Whether some material needs effects to be switched on.
bool HasEffects(const Mesh& mesh);
uint32_t GetGeometryFormat(const Mesh& mesh);
/// Without materials. It has a skin when `inverseBindMatrices` are given.
std::shared_ptr<kit::CGeometry> ToKitGeometry(std::span<const Face> faces, uint32_t format, bool mergeVertices = true,
                                              std::span<const Matrix> inverseBindMatrices = {});

}  // namespace datagen
