// The states that drawing reads. They last until changed, across camera updates, and need no device.
#pragma once

#include <memory>
#include <optional>

#include "platform/kit/texture.h"
#include "platform/kit/types.h"

namespace kit {

/// What a colour is multiplied by when it is blended. The numbers are those of asset files.
enum class Blend : uint8_t {
    kZero = 1,
    kOne,
    kSourceColor,
    kInverseSourceColor,
    kSourceAlpha,
    kInverseSourceAlpha,
    kDestAlpha,
    kInverseDestAlpha,
    kDestColor,
    kInverseDestColor,
    kSourceAlphaSaturate,
};

enum class Cull : uint8_t { kNone = 1, kBack, kFront };

struct RenderState {
    /// The texture of immediate-mode drawing. Geometry takes its own from its materials, and leaves these alone.
    std::shared_ptr<CRaster> raster;
    Sampling sampling;

    /// Pixels of the camera's raster, from its top left; those outside it are left alone. 2D drawing takes it too.
    std::optional<Rect> scissor;

    bool depthTest = true;
    bool depthWrite = true;
    Cull cull = Cull::kBack;  ///< 2D drawing is never culled.
    bool flatShading = false;
    /// Keeps only the points p of the world where dot(plane, (p, 1)) >= 0, cutting each triangle exactly where it
    /// crosses. 2D drawing ignores it.
    std::optional<Vec4> clipPlane;

    /// Makes immediate-mode drawing blend even when nothing in it has alpha.
    bool vertexAlpha = false;
    Blend sourceBlend = Blend::kSourceAlpha;
    Blend destBlend = Blend::kInverseSourceAlpha;

    /// Linear, from the camera's fog distance to its far plane.
    bool fog = false;
    Color fogColor = kBlack;
    float fogDensity = 1.0f;  ///< Only read back: linear fog has no density.

    [[nodiscard]] bool operator==(const RenderState&) const = default;
};

/// The live states, to read and to write. Main thread only.
RenderState& GetRenderState();

/// Puts all states back at the end of a scope: `CScopedRenderState state; state->depthWrite = false;`.
class CScopedRenderState {
public:
    CScopedRenderState() = default;
    CScopedRenderState(const CScopedRenderState&) = delete;
    CScopedRenderState& operator=(const CScopedRenderState&) = delete;
    ~CScopedRenderState() { GetRenderState() = std::move(m_saved); }

    RenderState* operator->() const { return &GetRenderState(); }

private:
    RenderState m_saved = GetRenderState();
};

}  // namespace kit
