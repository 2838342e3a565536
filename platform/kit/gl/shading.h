// Turns a view, the render states and a material into OpenGL state.
#pragma once

#include "platform/kit/gl/gl_state.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/gl/rasters.h"
#include "platform/kit/material.h"

namespace kit {
class CCamera;
}

namespace kit::gl {

struct Lighting;

/// What drawing needs of a camera, as it was when its update began.
struct View {
    explicit View(const CCamera& camera);

    std::shared_ptr<CRaster> raster;
    std::shared_ptr<CRaster> depthRaster;
    Matrix place;
    Matrix toClip;
    Vec4 fogPlane;  ///< Times a point of the world: 0 where the fog starts, 1 where it is complete.
};

/// Everything about one draw, but for its vertices, its view and the render states.
struct Pass {
    const Matrix* toWorld = &kIdentity;
    bool screenSpace = false;

    bool vertexColor = false;
    const Lighting* lighting = nullptr;
    float ambient = 1.0f;
    float diffuse = 1.0f;
    Color tint = kWhite;

    const CRaster* raster = nullptr;
    Sampling sampling;
    bool secondSet = false;
    std::optional<UvTransform> uvTransform{};
    const EnvironmentMap* environment = nullptr;
    const CTexture* lightMap = nullptr;

    bool blend = false;
    Blend sourceBlend = Blend::kSourceAlpha;
    Blend destBlend = Blend::kInverseSourceAlpha;
};

/// The first pass of a material. `lighting` counts only when the geometry is lit.
Pass MakeBasePass(const CGeometry& geometry, const Surface& surface, const CMaterial& material,
                  const Lighting& lighting);
/// Turns a material's first pass into its second. False when it has none.
[[nodiscard]] bool MakeDualPass(const CGeometry& geometry, const Surface& surface, const CMaterial& material,
                                Pass& pass);

/// Readies OpenGL to draw `pass`.
void ApplyPass(const Pass& pass, const View& view, CPrograms& programs, CRasters& rasters, CGlState& state);

}  // namespace kit::gl
