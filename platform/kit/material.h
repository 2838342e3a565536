// The look of a surface. Changes show at the next draw, in every geometry that shares the material.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/kit/render_state.h"
#include "platform/kit/types.h"

namespace kit {

class CFrame;
class CGeometry;
class CUvAnimator;

/// Which of a material's effects are in use. The numbers are those of asset files.
enum class MaterialEffect : uint32_t {
    kNone,
    kBump,
    kEnvironment,
    kBumpEnvironment,
    kDual,
    kUvTransform,
    kDualUvTransform,
};

/// Kept for files; it does not change the picture.
struct BumpMap {
    float coefficient = 0.0f;
    std::shared_ptr<CTexture> bumpTexture;
    std::shared_ptr<CTexture> baseTexture;
};

/// A reflection, looked up by the normal and added to the surface.
struct EnvironmentMap {
    std::shared_ptr<CTexture> texture;
    std::shared_ptr<CFrame> frame;  ///< The space of the look-up; null for the camera's.
    float coefficient = 1.0f;
    bool frameBufferAlpha = false;
};

/// A second texture blended over the first, by texture-coordinate set 1 when the geometry has one.
struct DualTexture {
    std::shared_ptr<CTexture> texture;
    Blend sourceBlend = Blend::kSourceAlpha;
    Blend destBlend = Blend::kInverseSourceAlpha;
};

/// Takes (u, v) to `u * uAxis + v * vAxis + offset`.
struct UvTransform {
    Vec2 uAxis{1.0f, 0.0f};
    Vec2 vAxis{0.0f, 1.0f};
    Vec2 offset{0.0f};

    [[nodiscard]] bool operator==(const UvTransform&) const = default;
};

/// Which plug-in a file names as the owner of an object's way of drawing; 0 for none. Kept for files.
struct RenderRights {
    uint32_t pluginId = 0;
    uint32_t data = 0;
};

class CMaterial {
public:
    Color color = kWhite;  ///< Counts only in geometry with `kGeometryModulateColor`.
    std::shared_ptr<CTexture> texture;
    float ambient = 1.0f;
    float specular = 0.0f;
    float diffuse = 1.0f;

    /// Environment maps and dual textures show on atomics and sectors that have effects enabled.
    MaterialEffect effect = MaterialEffect::kNone;
    BumpMap bump;
    EnvironmentMap environment;
    DualTexture dual;

    /// For the base texture and for the dual texture; applied whenever present.
    std::array<std::optional<UvTransform>, 2> uvTransforms;
    /// The animations that write `uvTransforms`; null when there are none.
    std::shared_ptr<CUvAnimator> uvAnimator;

    std::array<uint32_t, 5> lightMapSettings{};  ///< Kept for files; present when the first is not 0.
    RenderRights rights;

    /// True when the texture, the colour or the geometry's vertices have alpha, so that the surface is blended.
    [[nodiscard]] bool IsTranslucentIn(const CGeometry& geometry) const;
    [[nodiscard]] bool HasEnvironmentMap() const {
        return effect == MaterialEffect::kEnvironment || effect == MaterialEffect::kBumpEnvironment;
    }
    [[nodiscard]] bool HasDualTexture() const {
        return effect == MaterialEffect::kDual || effect == MaterialEffect::kDualUvTransform;
    }
};

/// Baked light, multiplied in by texture-coordinate set 1.
struct LightMap {
    std::shared_ptr<CTexture> texture;
    uint32_t flags = 0;  ///< Kept for files, like `value`.
    uint32_t value = 0;
};

/// What an atomic or a world sector adds to the materials of its geometry.
struct Surface {
    bool effectsEnabled = false;
    LightMap lightMap;
    RenderRights rights;
};

}  // namespace kit
