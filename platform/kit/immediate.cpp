/*
 * Draw2D and Draw3D copy the caller's vertices into one shared buffer, and Submit checks them, has
 * Separate rewrite the primitive as plain lines or triangles, and hands both buffers to the
 * device. The buffers are file-wide and unlocked, so two calls must not overlap.
 */
#include "platform/kit/immediate.h"

#include <algorithm>
#include <vector>

#include "platform/kit/camera.h"
#include "platform/kit/device.h"

namespace kit {
namespace {

// With at most 65536 vertices the highest index is 65535, the largest that a uint16_t holds, so
// the narrowing cast in Separate loses nothing.
constexpr size_t kMaxVertices = 65536;

// Reused from call to call.
std::vector<Vertex3D> g_vertices;
std::vector<uint16_t> g_indices;

/// Spells a primitive out as separate lines or triangles, in `g_indices`.
void Separate(Primitive primitive, size_t vertexCount, std::span<const uint16_t> indices) {
    const size_t count = indices.empty() ? vertexCount : indices.size();
    // Places count along the caller's index list when there is one, and are themselves the vertex
    // numbers when there is none.
    const auto add = [&](auto... places) {
        (g_indices.push_back(indices.empty() ? uint16_t(places) : indices[places]), ...);
    };
    g_indices.clear();
    switch (primitive) {
        case Primitive::kLineList:
        case Primitive::kLineStrip:
            // Vertices left over at the end are dropped: a list of 5 gives 0-1 and 2-3, a strip of
            // 5 gives four lines.
            for (size_t end = 1; end < count; end += primitive == Primitive::kLineList ? 2 : 1) {
                add(end - 1, end);
            }
            break;
        case Primitive::kTriangleList:
            for (size_t last = 2; last < count; last += 3) {
                add(last - 2, last - 1, last);
            }
            break;
        case Primitive::kTriangleStrip:
            for (size_t last = 2; last < count; ++last) {
                // Swapping the last two corners when `last` is odd keeps the winding the same
                // along the strip: 4 vertices give 0, 1, 2 and then 1, 3, 2.
                add(last - 2, last - 1 + last % 2, last - last % 2);  // Every other one is turned over.
            }
            break;
        case Primitive::kTriangleFan:
            for (size_t last = 2; last < count; ++last) {
                add(size_t(0), last - 1, last);
            }
            break;
    }
}

/// Draws `g_vertices`.
bool Submit(Primitive primitive, std::span<const uint16_t> indices, bool screenSpace, bool hasAlpha) {
    const auto isMissing = [](uint16_t index) { return index >= g_vertices.size(); };
    // This must come before Separate, which copies the caller's indices unchecked.
    if (!CCamera::GetCurrent() || g_vertices.size() > kMaxVertices || std::ranges::any_of(indices, isMissing)) {
        return false;
    }
    Separate(primitive, g_vertices.size(), indices);
    // Too few vertices for one line or triangle is no error: nothing is drawn and the answer is
    // still true.
    if (!g_indices.empty()) {
        const bool lines = primitive == Primitive::kLineList || primitive == Primitive::kLineStrip;
        GetDevice()->DrawImmediate({g_vertices, g_indices, lines, screenSpace, hasAlpha});
    }
    return true;
}

}  // namespace

bool Draw2D(Primitive primitive, std::span<const Vertex2D> vertices, std::span<const uint16_t> indices) {
    g_vertices.clear();
    for (const Vertex2D& vertex : vertices) {
        const float depth = std::clamp(vertex.depth, kNearScreenDepth, kFarScreenDepth);
        g_vertices.push_back({Vec3(vertex.position, depth), vertex.color, vertex.uv});
    }
    return Submit(primitive, indices, true, false);
}

bool Draw3D(Primitive primitive, std::span<const Vertex3D> vertices, std::span<const uint16_t> indices,
            const Matrix& toWorld, VertexAlpha alpha) {
    bool hasAlpha = false;
    g_vertices.assign(vertices.begin(), vertices.end());
    for (Vertex3D& vertex : g_vertices) {
        vertex.position = TransformPoint(vertex.position, toWorld);
        vertex.color.a = alpha == VertexAlpha::kIgnore ? kOpaque : vertex.color.a;
        // Tested after the override above, so ignored alpha never asks for blending.
        hasAlpha |= vertex.color.a != kOpaque;
    }
    return Submit(primitive, indices, false, hasAlpha);
}

}  // namespace kit
