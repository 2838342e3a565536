/*
 * Cuts a mesh into a binary tree of sectors for a level world. ToKitWorld copies the faces, and
 * the splitter halves the copy again and again, gathering sectors and planes in two lists that
 * tree nodes refer to by index. Split has to run before MoveInto, which hands both lists over and
 * so can serve only once.
 */
#include "tools/datagen/formats/world.h"

#include <algorithm>

#include "engine/resource/chunks/world_chunks.h"
#include "platform/kit/query/triangle_tree.h"
#include "platform/kit/world.h"
#include "tools/datagen/formats/package.h"

namespace datagen {
namespace {

Vec3 GetCentre(const Face& face) {
    return (face.corners[0].position + face.corners[1].position + face.corners[2].position) / 3.0f;
}

// Ties go to x, then z, then y: a size of {4, 4, 4} gives 0 and {2, 5, 5} gives 2.
int GetLongestAxis(const kit::Box& box) {
    const Vec3 size = box.max - box.min;
    return size.x >= size.y && size.x >= size.z ? 0 : size.z >= size.y ? 2 : 1;
}

/// Halves the faces along their longest extent until each sector is small enough.
class CSectorSplitter {
public:
    explicit CSectorSplitter(const World& world) : m_world(world) {}

    kit::WorldNode Split(std::span<Face> faces) {
        return faces.size() <= m_world.maxSectorFaces ? AddSector(faces) : AddPlane(faces);
    }
    bool MoveInto(kit::CWorld& world) {
        return world.SetSectors(std::move(m_sectors), std::move(m_planes), ToKitMaterials(m_world.mesh));
    }

private:
    kit::WorldNode AddSector(std::span<const Face> faces) {
        kit::WorldSector sector{GetBounds(faces), ToKitGeometry(faces, GetGeometryFormat(m_world.mesh))};
        sector.geometry->SetTriangleTree(kit::CTriangleTree::Build(*sector.geometry));
        sector.surface.effectsEnabled = HasEffects(m_world.mesh);
        m_sectors.push_back(std::move(sector));
        return {true, static_cast<uint32_t>(m_sectors.size() - 1)};
    }

    kit::WorldNode AddPlane(std::span<Face> faces) {
        const int axis = GetLongestAxis(GetBounds(faces));
        // This sorts the caller's span in place, so each half is a contiguous part that the
        // recursion can sort again. Being stable, it keeps faces with equal centres in their
        // order.
        std::ranges::stable_sort(faces, {}, [axis](const Face& face) { return GetCentre(face)[axis]; });
        const auto left = faces.first(faces.size() / 2);
        const auto right = faces.subspan(left.size());
        // The two limits come from whole faces, so the left one may exceed the right one where
        // faces straddle the split.
        kit::WorldPlane plane{axis, GetCentre(right.front())[axis], GetBounds(left).max[axis],
                              GetBounds(right).min[axis]};

        // The slot is taken before the recursion, which puts a parent ahead of its children and
        // the root at 0. It is filled by index, as the nested calls grow the vector and can move
        // its elements.
        const auto index = static_cast<uint32_t>(m_planes.size());
        m_planes.emplace_back();
        plane.left = Split(left);
        plane.right = Split(right);
        m_planes[index] = plane;
        return {false, index};
    }

    const World& m_world;
    std::vector<kit::WorldSector> m_sectors;
    std::vector<kit::WorldPlane> m_planes;
};

}  // namespace

std::shared_ptr<kit::CWorld> ToKitWorld(const World& world) {
    // With a limit of 0, a single face would split into 0 and 1 faces without end.
    Require(world.maxSectorFaces > 0 && world.maxSectorFaces <= ormo::kMaxSectorTriangles,
            "a sector can't hold %zu faces", world.maxSectorFaces);
    std::vector<Face> faces = world.mesh.faces;
    CSectorSplitter splitter(world);
    splitter.Split(faces);

    auto result = std::make_shared<kit::CWorld>();
    Require(splitter.MoveInto(*result), "the sectors form no tree");
    result->bounds = GetBounds(faces);
    result->format = GetGeometryFormat(world.mesh) | ormo::kWorldSectorsOverlap;
    return result;
}

Bytes EncodeBsp(const World& world) {
    return CPackage().AddWorld(world).GetBytes();
}

}  // namespace datagen
