#include "engine/render/effects/sky.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/render/core/bounds.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/icamera.h"
#include "engine/render/model/atomic.h"
#include "engine/render/model/idff.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

constexpr float kStraightDown = std::numbers::pi_v<float> / 2;
/// Added to the deepest angle at which the sky can show, before the dome is cut there.
constexpr float kCutMargin = 2 * std::numbers::pi_v<float> / 180;
/// The view is looked at in strips this wide, each as far down as the world leaves some of it uncovered: a multiple of
/// the rasterizer's blocks of 4 x 4 pixels, which it shades whole.
constexpr int kStripPixels = 32;
/// The sky is drawn in the rectangle round them: each more would draw the whole dome again, which costs the main thread
/// more than the pixels that it leaves out save.
constexpr size_t kMostStrips = 1;

/// The farthest of the clump's vertices from its origin, in its own space.
float MeasureRadius(const kit::CClump& clump) {
    const kit::Matrix fromWorld = kit::Inverse(clump.GetWorldMatrix());
    float radius = 0;
    for (const auto& atomic : clump.GetAtomics()) {
        const kit::CGeometry* geometry = atomic->GetGeometry().get();
        if (!geometry) continue;
        const kit::Matrix placement = kit::Concat(atomic->GetWorldMatrix(), fromWorld);
        for (const kit::Vec3& vertex : geometry->GetPositions())
            radius = std::max(radius, glm::length(kit::TransformPoint(vertex, placement)));
    }
    return radius;
}

/// How much a matrix stretches a length at the most.
float GetLargestScale(const CMatrix& matrix) {
    return std::max({matrix.GetRight().Length(), matrix.GetUp().Length(), matrix.GetAt().Length()});
}

}  // namespace

float FindDeepestSkyShown(const SkyOutlook& outlook) {
    // Written so that a NaN also gives straight down.
    if (!(outlook.eyeHeight > 0 && outlook.groundEdge > 0 && outlook.farClip > 0)) return kStraightDown;
    // A ray at the angle a below the horizon meets the lowest ground eyeHeight / tan a out, and eyeHeight / sin a
    // away, which is no nearer along the view than the far clip. Nearer ground, and all above it, hides the sky.
    const float pastFarClip = std::asin(std::min(outlook.eyeHeight / outlook.farClip, 1.0f));
    const float pastEdge = std::atan2(outlook.eyeHeight, outlook.groundEdge);
    return std::max(pastFarClip, pastEdge);
}

bool CSky::Init() {
    m_atomics = CreateObject<CInterfaceSeqImpl2<IAtomic>>();
    return m_atomics != nullptr;
}

void CSky::SetDff(IDff* model) {
    m_model = model;
    const std::shared_ptr<kit::CClump> clump = model ? model->GetClump() : nullptr;
    m_frame = clump ? CFrame::Wrap(clump->GetFrame()) : nullptr;
    m_atomics->Resize(0);
    m_bounds.SetClump(clump);
    m_fRadius = clump ? MeasureRadius(*clump) : 0;
    m_shapes.clear();
    if (!m_frame) return;
    for (const auto& atomic : clump->GetAtomics()) {
        m_atomics->Append(CAtomic::Wrap(atomic));
        if (const auto& geometry = atomic->GetGeometry()) {
            const auto triangles = geometry->GetTriangles();
            m_shapes.push_back({geometry, atomic, {triangles.begin(), triangles.end()}});
        }
    }
}

OrmoPtr<IBox> CSky::GetBoundingBox(uint32_t flags) {
    return m_frame ? m_bounds.GetBox(m_frame->GetWorldMatrix(), flags) : nullptr;
}

void CSky::Render(ICamera* camera) {
    if (!m_frame || !camera) return;
    // A camera takes its clip distances at the begin of an update.
    camera->EndUpdate();
    m_frame->Translate(camera->GetFrame()->GetMatrix().GetPos(), kCombineReplace);
    const std::optional<kit::Vec4> cut = FindCut(*camera);
    const kit::COcclusionMap* occlusion = FindOcclusion(*camera);
    if (occlusion) occlusion->FindUncovered(kStripPixels, m_uncovered, kMostStrips);
    LeaveOutCovered(occlusion);
    const float nearClip = camera->GetNearClip();
    const float farClip = camera->GetFarClip();
    camera->SetNearClip(m_fNearClip);
    camera->SetFarClip(m_fFarClip);
    if (camera->BeginUpdate()) {
        DrawModel(cut, occlusion != nullptr);
        camera->EndUpdate();
    }
    camera->SetNearClip(nearClip);
    camera->SetFarClip(farClip);
    camera->BeginUpdate();
}

std::optional<kit::Vec4> CSky::FindCut(ICamera& camera) const {
    // The world that the camera draws after the sky: a world drawn in the far range only, or not at all, leaves the
    // sky to show anywhere.
    const OrmoPtr<IWorld> world = camera.GetWorld();
    if (!world || world->GetLOD() != kWorldLodNormal || camera.IsParallel()) return std::nullopt;
    const std::optional<float> below = FindDeepestShown(camera, *world);
    if (!below) return std::nullopt;

    // The dome lies in a ball round the eye; where it shows at an angle of less than `below` under the horizon, it is
    // less than the ball's radius times sin(below) under the eye.
    const CVector3 eye = camera.GetFrame()->GetWorldMatrix().GetPos();
    const CMatrix& placement = m_frame->GetWorldMatrix();
    const float radius = m_fRadius * GetLargestScale(placement) + placement.GetPos().Distance(eye);
    return kit::Vec4(0, 1, 0, radius * std::sin(*below) - eye.y);
}

std::optional<float> CSky::FindDeepestShown(ICamera& camera, IWorld& world) {
    // The lowest point of the world is the lowest ground, and the ground reaches out to its sides.
    const OrmoPtr<IBox> bounds = world.GetBounds();
    if (!bounds) return std::nullopt;
    const CVector3 eye = camera.GetFrame()->GetWorldMatrix().GetPos();
    const CVector3& low = bounds->GetMin();
    const CVector3& high = bounds->GetMax();
    const SkyOutlook outlook{.eyeHeight = eye.y - low.y,
                             .groundEdge = std::min({eye.x - low.x, high.x - eye.x, eye.z - low.z, high.z - eye.z}),
                             .farClip = camera.GetFarClip()};
    const float below = FindDeepestSkyShown(outlook) + kCutMargin;
    if (below >= kStraightDown) return std::nullopt;
    return below;
}

const kit::COcclusionMap* CSky::FindOcclusion(ICamera& camera) {
    // The world is drawn after the sky.
    const OrmoPtr<IWorld> world = camera.GetWorld();
    if (!world || world->GetLOD() != kWorldLodNormal || camera.IsParallel() ||
        (camera.GetRenderMode() & kRenderModeWireframe)) {
        return nullptr;
    }
    const IBsp* section = world->GetBsp();
    kit::CWorld* kitWorld = section ? section->GetWorld() : nullptr;
    const kit::CCamera* lens = camera.GetRwCamera();
    return kitWorld && lens ? kitWorld->MapOcclusion(*lens) : nullptr;
}

void CSky::LeaveOutCovered(const kit::COcclusionMap* occlusion) {
    for (Shape& shape : m_shapes) {
        kit::CGeometry& geometry = *shape.geometry;
        const std::span<const kit::Vec3> positions = geometry.GetPositions();
        // Clip space's x, y and w do not depend on the clip distances, which the sky sets to its own.
        const kit::Matrix toClip =
            occlusion ? kit::Concat(shape.atomic->GetWorldMatrix(), occlusion->GetWorldToClip()) : kit::kIdentity;
        const auto isCovered = [&](const kit::Triangle& triangle) {
            kit::Vec2 low(std::numeric_limits<float>::infinity()), high(-low);
            for (const uint16_t vertex : triangle.vertices) {
                if (vertex >= positions.size()) return false;
                const kit::Vec4 clip = toClip * kit::Vec4(positions[vertex], 1);
                if (!(clip.w > 0)) return false;
                const kit::Vec2 pixel = (kit::Vec2(clip) / clip.w + 1.0f) * 0.5f * occlusion->GetSize();
                low = glm::min(low, pixel);
                high = glm::max(high, pixel);
            }
            return occlusion->Covers(low, high);
        };
        m_shown.assign(shape.whole.begin(), shape.whole.end());
        if (occlusion) {
            for (kit::Triangle& triangle : m_shown) {
                if (isCovered(triangle)) triangle.vertices.fill(triangle.vertices[0]);
            }
        }
        if (std::ranges::equal(m_shown, geometry.GetTriangles(), [](const kit::Triangle& a, const kit::Triangle& b) {
                return a.vertices == b.vertices && a.material == b.material;
            })) {
            continue;
        }
        geometry.Lock(kit::kLockTriangles);
        std::ranges::copy(m_shown, geometry.GetTriangles().begin());
        geometry.Unlock();
    }
}

void CSky::DrawModel(const std::optional<kit::Vec4>& cut, bool onlyUncovered) {
    const auto& clump = m_model->GetClump();
    if (!clump) return;
    const kit::CScopedRenderState state;
    state->depthTest = false;
    state->depthWrite = false;
    state->clipPlane = cut;
    if (!onlyUncovered) {
        clump->Render();
        return;
    }
    // Unlike a clip plane, a scissor cuts no face, so what is left of each is shaded just as before.
    for (const kit::Rect& rect : m_uncovered) {
        state->scissor = rect;
        clump->Render();
    }
}

}  // namespace ormo
