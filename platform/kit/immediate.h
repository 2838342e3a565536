// Drawing straight from the caller's vertices, unlit, with the current camera and the render states.
//
// The vertices are copied, and calls that follow one another with the same states reach the device as one batch.
// Every call answers false, and draws nothing, outside a camera update, for more than 65,536 vertices, or when an
// index names a missing vertex.
#pragma once

#include <span>

#include "platform/kit/types.h"

namespace kit {

enum class Primitive { kLineList, kLineStrip, kTriangleList, kTriangleStrip, kTriangleFan };

inline constexpr float kNearScreenDepth = 0.0f;
inline constexpr float kFarScreenDepth = 1.0f;

struct Vertex2D {
    /// In pixels from the top left of the camera's raster. Pixel centres lie at whole coordinates.
    Vec2 position{0.0f};
    float depth = kNearScreenDepth;
    Color color = kWhite;
    Vec2 uv{0.0f};
};

struct Vertex3D {
    Vec3 position{0.0f};
    Color color = kWhite;
    Vec2 uv{0.0f};
};

enum class VertexAlpha { kBlend, kIgnore };

/// Without `indices` the vertices are taken in order. Blends when the vertex-alpha state is on or the raster has alpha.
bool Draw2D(Primitive primitive, std::span<const Vertex2D> vertices, std::span<const uint16_t> indices = {});

/// `toWorld` places the vertices. Blends as `Draw2D` does, and also when a vertex has alpha that is not ignored.
bool Draw3D(Primitive primitive, std::span<const Vertex3D> vertices, std::span<const uint16_t> indices = {},
            const Matrix& toWorld = kIdentity, VertexAlpha alpha = VertexAlpha::kBlend);

}  // namespace kit
