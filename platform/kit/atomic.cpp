/*
 * Decides whether an atomic is seen, which geometry stands for it, and how its vertices are
 * deformed before they reach the device. Rendering goes through the callback if there is one,
 * otherwise through the default drawing: pick a level, morph, skin, submit, then draw the
 * attachment. Visibility, level choice and drawing all depend on the current camera, which must be
 * set beforehand; without one, nothing is visible or drawn by default. Deformed vertices live in
 * one buffer shared by all atomics.
 */
#include "platform/kit/atomic.h"

#include <glm/common.hpp>

#include <algorithm>

#include "platform/kit/camera.h"
#include "platform/kit/device.h"
#include "platform/kit/geometry.h"
#include "platform/kit/skin.h"
#include "platform/kit/world.h"

namespace kit {
namespace {

/// A pose can carry a skin well outside the sphere of its rest shape.
constexpr float kSkinReach = 3.0f;

/// The vertices of the atomic being drawn, when they are not its geometry's own. Reused from draw to draw.
struct Deformation {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Matrix> bones;
};

// Both targets at 0 mean the stored shape, whatever the weight. A target that this geometry lacks
// turns the whole blend off, which matters because a level of detail may have fewer targets than
// the atomic's own geometry.
bool IsMorphed(const CGeometry& geometry, const MorphBlend& morph) {
    const auto exists = [&](int target) { return target >= 0 && target < geometry.GetMorphTargetCount(); };
    return (morph.startTarget != 0 || morph.endTarget != 0) && exists(morph.startTarget) && exists(morph.endTarget);
}

std::span<const Vec3> Mix(std::span<const Vec3> from, std::span<const Vec3> to, float weight, std::vector<Vec3>& out) {
    out.resize(from.size());
    std::ranges::transform(from, to, out.begin(),
                           [weight](const Vec3& a, const Vec3& b) { return glm::mix(a, b, weight); });
    return out;
}

void ApplyMorph(const MorphBlend& morph, Deformation& out, MeshDraw& mesh) {
    const CGeometry& geometry = mesh.geometry;
    const auto [start, end, weight] = morph;
    mesh.positions = Mix(geometry.GetPositions(start), geometry.GetPositions(end), weight, out.positions);
    mesh.normals = Mix(geometry.GetNormals(start), geometry.GetNormals(end), weight, out.normals);
}

/// On the CPU: a software renderer is slow at indexing bones in a shader, and there is no limit on their number.
void ApplySkin(const CHierarchy& hierarchy, Deformation& out, MeshDraw& mesh) {
    // Empty spans in `mesh` stand for the geometry's own vertices, so filled ones show that
    // `ApplyMorph` has run.
    const bool morphed = !mesh.positions.empty();
    const std::span<const Vec3> positions = morphed ? mesh.positions : mesh.geometry.GetPositions();
    const std::span<const Vec3> normals = morphed ? mesh.normals : mesh.geometry.GetNormals();
    const CSkin& skin = *mesh.geometry.GetSkin();

    skin.GetBoneMatrices(hierarchy, out.bones);
    // After a morph, `positions` and `normals` already view these vectors. Resizing to the same
    // size doesn't reallocate, so the views stay valid, and each vertex is read before it is
    // overwritten.
    out.positions.resize(positions.size());
    out.normals.resize(normals.size());
    for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
        const Matrix blend = skin.GetVertexMatrix(vertex, out.bones);
        out.positions[vertex] = TransformPoint(positions[vertex], blend);
        if (!normals.empty()) {
            out.normals[vertex] = TransformVector(normals[vertex], blend);
        }
    }
    mesh.positions = out.positions;
    mesh.normals = out.normals;
    // The bone matrices have to bring vertices all the way into world space, since the atomic's
    // own matrix is dropped here.
    mesh.toWorld = kIdentity;
}

int SelectLevel(const LevelsOfDetail& lods, const CAtomic& atomic) {
    constexpr int kCoarsest = LevelsOfDetail::kCount - 1;
    if (lods.selector) {
        // The selector may return any number; clamping keeps it inside the geometry array.
        return std::clamp(lods.selector(atomic), 0, kCoarsest);
    }
    const CCamera* camera = CCamera::GetCurrent();
    if (!camera) {
        return 0;
    }
    const float scale = lods.scale >= 0.0f ? lods.scale : LevelsOfDetail::kCount / CCamera::GetLodRange();
    const float level = camera->GetDepthOf(Vec3(atomic.GetWorldMatrix()[kPosition])) * scale;
    // Capped before the conversion, as a huge float doesn't fit an int. A depth of 120 at scale
    // 0.02 gives 2.4, so level 2; anything behind the camera gets level 0.
    return level > 0.0f ? int(std::min(level, float(kCoarsest))) : 0;
}

}  // namespace

CAtomic::CAtomic(std::shared_ptr<CGeometry> geometry, std::shared_ptr<CFrame> frame) : m_geometry(std::move(geometry)) {
    SetFrame(std::move(frame));
}

CAtomic::~CAtomic() {
    // Leaves the world while the atomic is still whole enough to be passed to it.
    if (CWorld* world = GetWorld()) {
        world->Remove(*this);
    }
}

std::shared_ptr<CAtomic> CAtomic::Clone() const {
    auto clone = std::make_shared<CAtomic>(m_geometry, GetFrame());
    clone->surface = surface;
    clone->morph = morph;
    clone->m_flags = m_flags;
    clone->m_hierarchy = m_hierarchy;
    clone->m_attachment = m_attachment ? m_attachment->Clone() : nullptr;
    if (m_lods) {
        // `EditLods` gives the clone a table of its own, so later changes to one atomic's levels
        // don't reach the other. The geometries in it stay shared.
        clone->EditLods() = *m_lods;
        clone->EditLods().selector = nullptr;
    }
    return clone;
}

Sphere CAtomic::GetBoundingSphere() const {
    if (!m_geometry) {
        return {};
    }
    if (!IsMorphed(*m_geometry, morph)) {
        return m_geometry->GetBoundingSphere();
    }
    const Sphere start = m_geometry->GetBoundingSphere(morph.startTarget);
    const Sphere end = m_geometry->GetBoundingSphere(morph.endTarget);
    // For weights from 0 to 1 the mixed sphere holds every mixed vertex if the two spheres hold
    // theirs. Radii 2 and 4 at weight 0.5 give 3.
    return {glm::mix(start.centre, end.centre, morph.weight), glm::mix(start.radius, end.radius, morph.weight)};
}

LevelsOfDetail& CAtomic::EditLods() {
    if (!m_lods) {
        m_lods = std::make_unique<LevelsOfDetail>();
    }
    return *m_lods;
}

const CGeometry* CAtomic::SelectGeometry() const {
    // Walks from the chosen level towards finer ones: if level 4 is chosen and 4 and 3 are empty,
    // level 2 is used. Without levels the loop starts at -1 and is skipped.
    for (int level = m_lods ? SelectLevel(*m_lods, *this) : -1; level >= 0; --level) {
        if (const CGeometry* geometry = m_lods->geometries[level].get()) {
            return geometry;
        }
    }
    return m_geometry.get();
}

bool CAtomic::IsSkinned(const CGeometry& geometry) const {
    return m_hierarchy && geometry.GetSkin();
}

bool CAtomic::IsVisible() const {
    const CCamera* camera = CCamera::GetCurrent();
    if (!camera || !(m_flags & kAtomicRender)) {
        return false;
    }
    // With an attachment there is no sphere to trust, and without a geometry there is none at all.
    // An atomic with neither is visible only if a callback could draw something.
    if (m_attachment || !m_geometry) {
        return m_attachment || m_callback;
    }
    Sphere bounds = GetWorldBoundingSphere();
    // Culling uses the atomic's own geometry, not the selected level. A skinned radius of 2 is
    // tested as 6.
    bounds.radius *= IsSkinned(*m_geometry) ? kSkinReach : 1.0f;
    return camera->GetFrustum().Touches(bounds);
}

bool CAtomic::IsTranslucent() const {
    // An attachment counts as blended whatever the materials say. Empty material entries are
    // passed over.
    return m_attachment || (m_geometry && std::ranges::any_of(m_geometry->GetMaterials(), [this](const auto& material) {
                                return material && material->IsTranslucentIn(*m_geometry);
                            }));
}

void CAtomic::Render() {
    if (m_callback) {
        m_callback(*this);
    } else {
        Draw();
    }
}

// Doesn't consult the callback, so a callback can call this to add to the default drawing without
// recursing.
void CAtomic::Draw() {
    const CCamera* camera = CCamera::GetCurrent();
    if (!camera) {
        return;
    }
    if (const CGeometry* geometry = SelectGeometry(); geometry && geometry->GetVertexCount() > 0) {
        DrawGeometry(*geometry, *camera);
    }
    // Drawn even if no geometry was, so an atomic can exist just to carry its attachment.
    if (m_attachment) {
        m_attachment->Draw(*this);
    }
}

void CAtomic::DrawGeometry(const CGeometry& geometry, const CCamera& camera) const {
    // Kept between draws to save allocations. The mesh's spans point into it, so they hold only
    // until the next deformed draw, and two draws must not overlap.
    static Deformation deformation;
    MeshDraw mesh{geometry, surface, GetWorldMatrix(), GetWorldBoundingSphere(), {}, {}};
    if (IsMorphed(geometry, morph)) {
        ApplyMorph(morph, deformation, mesh);
    }
    // Skinning comes after morphing because it takes the morphed vertices as its input.
    if (IsSkinned(geometry)) {
        ApplySkin(*m_hierarchy, deformation, mesh);
    }
    // A camera outside any world still draws, but with no lights.
    const CWorld* world = camera.GetWorld();
    GetDevice()->DrawMesh(mesh, world ? world->GetLights() : std::span<CLight* const>());
}

}  // namespace kit
