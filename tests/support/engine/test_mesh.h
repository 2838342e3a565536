/*
 * Collects positions, triangles and materials as shapes are added, then builds a geometry or a
 * whole one-sector world from them. The shape methods return the mesh, so calls can be chained,
 * and all of them end in `AddQuad`. Order matters for `Surface`, which affects only the shapes
 * added after it. Building copies the lists but shares the materials, so a mesh can be built from
 * more than once.
 */
#pragma once

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/system/registry.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/world/bsp.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/geometry.h"
#include "platform/kit/texture.h"
#include "platform/kit/world.h"

namespace ormo {

/// Triangles to collide with, put together in code. Fronts wind counter-clockwise.
class CTestMesh {
public:
    /// Names the texture of what is added from now on.
    CTestMesh& Surface(std::string_view textureName) {
        // `AddQuad` uses the last material in the list, so appending one leaves the earlier
        // triangles with theirs.
        m_materials.push_back(std::make_shared<kit::CMaterial>());
        m_materials.back()->texture = std::make_shared<kit::CTexture>(nullptr, textureName);
        return *this;
    }

    CTestMesh& Quad(const CVector3& a, const CVector3& b, const CVector3& c, const CVector3& d) {
        // Corners are not shared between quads: each quad adds four positions of its own, even
        // where it touches another.
        const size_t first = m_positions.size();
        for (const CVector3& corner : {a, b, c, d}) m_positions.push_back(ToKit(corner));
        AddQuad(first, first + 1, first + 2, first + 3);
        return *this;
    }

    /// A square of `cells` by `cells` quads around the origin, at the heights that `height(x, z)` gives.
    CTestMesh& Terrain(int cells, float cellSize, const auto& height) {
        // Here neighbouring cells do share corners, so there is one more position than cells along
        // each side. With 2 cells of size 10 the stride is 3, and index 5 lies at x = (2 - 1) * 10
        // = 10 and z = (1 - 1) * 10 = 0.
        const size_t first = m_positions.size();
        const int stride = cells + 1;
        for (int index = 0; index < stride * stride; ++index) {
            const float x = (index % stride - cells / 2.0f) * cellSize;
            const float z = (index / stride - cells / 2.0f) * cellSize;
            m_positions.emplace_back(x, height(x, z), z);
        }
        for (int cell = 0; cell < cells * cells; ++cell) {
            // The cell's corner with the lowest x and z. For 2 cells a side, cell 3 gives 1 * 3 +
            // 1 = 4, the middle position, and the quad 4, 7, 8, 5. Going along z before x makes
            // the front face up.
            const size_t corner = first + cell / cells * stride + cell % cells;
            AddQuad(corner, corner + stride, corner + stride + 1, corner + 1);
        }
        return *this;
    }

    /// A block with its faces outwards and no underside.
    CTestMesh& Block(const CVector3& min, const CVector3& max) {
        // Counter-clockwise as seen from above, so the same order serves for the top face and for
        // walking round the sides.
        const CVector3 top[] = {{min.x, max.y, min.z}, {min.x, max.y, max.z}, max, {max.x, max.y, min.z}};
        const CVector3 down(0, min.y - max.y, 0);
        for (int side = 0; side < 4; ++side) {
            // Goes down first and then along to the next corner, which turns the front outwards.
            // The remainder joins the last side to corner 0.
            Quad(top[side], top[side] + down, top[(side + 1) % 4] + down, top[(side + 1) % 4]);
        }
        return Quad(top[0], top[1], top[2], top[3]);
    }

    std::shared_ptr<kit::CGeometry> MakeGeometry() const {
        auto geometry = kit::CGeometry::Create(static_cast<int>(m_positions.size()),
                                               static_cast<int>(m_triangles.size()), kit::kGeometryPositions);
        std::ranges::copy(m_positions, geometry->GetPositions().begin());
        std::ranges::copy(m_triangles, geometry->GetTriangles().begin());
        geometry->GetMaterials() = m_materials;
        return geometry;
    }

    /// A world of one sector.
    OrmoPtr<IWorld> MakeWorld() const {
        auto level = std::make_shared<kit::CWorld>();
        // One sector with a geometry always forms a tree.
        (void)level->SetSectors({{.geometry = MakeGeometry()}}, {}, m_materials);
        const OrmoPtr<CBsp> section = CreateObject<CBsp>();
        // Always takes a world.
        (void)section->Init(level, "test");
        // The world starts with a default box; its contents come from the section set on the next
        // line.
        OrmoPtr<IWorld> world = GetSystemPtr<CCore>()->CreateWorld(CreateObject<CBox>());
        world->SetBsp(section);
        return world;
    }

private:
    void AddQuad(size_t a, size_t b, size_t c, size_t d) {
        // The list starts with one material and only grows, so this can't go below zero, and quads
        // added before any `Surface` get the untextured first one.
        const auto material = static_cast<uint16_t>(m_materials.size() - 1);
        // Split along the diagonal from a to c, with both halves keeping the quad's winding.
        // Indices are 16 bits, so a mesh may hold at most 65536 positions: a terrain of 255 cells
        // a side uses them all.
        m_triangles.push_back({{uint16_t(a), uint16_t(b), uint16_t(c)}, material});
        m_triangles.push_back({{uint16_t(c), uint16_t(d), uint16_t(a)}, material});
    }

    std::vector<kit::Vec3> m_positions;
    std::vector<kit::Triangle> m_triangles;
    kit::MaterialList m_materials{std::make_shared<kit::CMaterial>()};
};

}  // namespace ormo
