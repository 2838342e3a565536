/*
 * Draws a kit world as coloured triangle edges, in two passes that share DrawEdges and its line
 * buffer. The world's own render comes first, with the sectors diverted to a callback, and the
 * visible atomics are then outlined on top.
 */
#include "engine/render/world/wireframe.h"

#include <glm/common.hpp>

#include <algorithm>

#include "platform/kit/atomic.h"
#include "platform/kit/render_state.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

constexpr kit::Color kSectorColor = kit::Color::FromArgb(0xFFFF0000);
constexpr kit::Color kAtomicColor = kit::Color::FromArgb(0xFF00FFFF);

}  // namespace

void CWireframe::Render(kit::CWorld& world) {
    kit::CScopedRenderState state;
    state->raster = nullptr;
    state->depthTest = true;
    state->depthWrite = true;

    world.SetSectorCallback(
        [this](const kit::WorldSector& sector) { DrawEdges(*sector.geometry, {}, kit::kIdentity, kSectorColor); });
    world.Render();
    // The callback captures this object and the world may be shared, so it must not outlast this
    // call.
    world.SetSectorCallback(nullptr);

    for (const kit::CAtomic* atomic : world.GetAtomics()) {
        if (atomic->GetGeometry() && atomic->IsVisible())
            DrawEdges(*atomic->GetGeometry(), atomic->morph, atomic->GetWorldMatrix(), kAtomicColor);
    }
}

void CWireframe::DrawEdges(const kit::CGeometry& geometry, const kit::MorphBlend& morph, const kit::Matrix& placement,
                           kit::Color color) {
    const std::span<const kit::Vec3> from = geometry.GetPositions(morph.startTarget);
    const std::span<const kit::Vec3> to = geometry.GetPositions(morph.endTarget);
    m_lines.clear();
    for (const kit::Triangle& triangle : geometry.GetTriangles()) {
        // A triangle needs its corners in both morph targets: with 4 and 3 positions, one that
        // uses vertex 3 is left out.
        if (std::ranges::max(triangle.vertices) >= std::min(from.size(), to.size())) continue;
        // Corner pairs 0-1, 1-2 and 2-0 make three separate lines, six vertices a triangle.
        for (const int corner : {0, 1, 1, 2, 2, 0}) {
            const uint16_t vertex = triangle.vertices[corner];
            m_lines.push_back({.position = glm::mix(from[vertex], to[vertex], morph.weight), .color = color});
        }
    }
    kit::Draw3D(kit::Primitive::kLineList, m_lines, {}, placement, kit::VertexAlpha::kIgnore);
}

}  // namespace ormo
