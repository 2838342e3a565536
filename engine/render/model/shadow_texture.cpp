#include "engine/render/model/shadow_texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <utility>

#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/model/iclump.h"
#include "engine/render/model/idff.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

constexpr float kNearClipShare = 0.001f;  // of the caster's radius
constexpr float kLift = 0.1f;             // cm above the surface, so that the shadow passes the depth test
constexpr kit::Color kBackground{255, 255, 255, 0};

/// Whether a triangle, as (u, v, depth) corners, lies wholly behind the light or beside the texture.
bool MissesTexture(const std::array<kit::Vec3, 3>& corners) {
    const kit::Vec3 low = glm::min(corners[0], glm::min(corners[1], corners[2]));
    const kit::Vec3 high = glm::max(corners[0], glm::max(corners[1], corners[2]));
    return high.x < 0 || high.y < 0 || high.z < 0 || low.x > 1 || low.y > 1;
}

/// A corner of a triangle that receives the shadow: where it lies in the world and in the texture.
struct Corner {
    kit::Vec3 position;
    kit::Vec2 uv;
};
/// Enough for a triangle cut by the texture's four edges.
using Polygon = std::array<Corner, 8>;

/// Keeps the part of the first `count` corners of `polygon` where `distance` of the texture coordinates is not
/// negative, and returns the number of corners left.
template <typename Distance>
size_t CutPolygon(Polygon& polygon, size_t count, Distance distance) {
    const Polygon whole = polygon;
    size_t kept = 0;
    for (size_t index = 0; index < count; ++index) {
        const Corner& from = whole[index];
        const Corner& to = whole[(index + 1) % count];
        const float fromDistance = distance(from.uv);
        const float toDistance = distance(to.uv);
        if (fromDistance >= 0) polygon[kept++] = from;
        if ((fromDistance >= 0) != (toDistance >= 0)) {
            const float share = fromDistance / (fromDistance - toDistance);
            polygon[kept++] = {glm::mix(from.position, to.position, share), glm::mix(from.uv, to.uv, share)};
        }
    }
    return kept;
}

/// The pixels of `viewer`'s raster that the shadow triangles in `vertices` can darken: around the parts of them that
/// lie on the texture, for the texture's border is clear and leaves the rest of each triangle as it was. None when
/// such a part reaches behind the viewer.
std::optional<kit::Rect> FindFootprint(std::span<const kit::Vertex3D> vertices, const kit::CCamera& viewer) {
    constexpr int kMargin = 1;  // pixel, against the rounding of the edges
    const kit::Matrix toClip = viewer.GetClipMatrix();
    kit::Vec2 low(std::numeric_limits<float>::max());
    kit::Vec2 high(-std::numeric_limits<float>::max());
    for (size_t first = 0; first + 3 <= vertices.size(); first += 3) {
        Polygon polygon;
        for (size_t corner = 0; corner < 3; ++corner)
            polygon[corner] = {vertices[first + corner].position, vertices[first + corner].uv};
        size_t count = CutPolygon(polygon, 3, [](kit::Vec2 uv) { return uv.x; });
        count = CutPolygon(polygon, count, [](kit::Vec2 uv) { return 1 - uv.x; });
        count = CutPolygon(polygon, count, [](kit::Vec2 uv) { return uv.y; });
        count = CutPolygon(polygon, count, [](kit::Vec2 uv) { return 1 - uv.y; });
        for (size_t corner = 0; corner < count; ++corner) {
            const kit::Vec4 clip = toClip * kit::Vec4(polygon[corner].position, 1);
            if (!(clip.w > 0)) return std::nullopt;
            low = glm::min(low, kit::Vec2(clip) / clip.w);
            high = glm::max(high, kit::Vec2(clip) / clip.w);
        }
    }
    if (low.x > high.x) return kit::Rect{};
    // The picture's top row lies at -1, as its left column does.
    const kit::Vec2 size(viewer.raster->GetWidth(), viewer.raster->GetHeight());
    const kit::Vec2 limit = size + static_cast<float>(kMargin);
    const glm::ivec2 from(glm::floor(glm::clamp((low + 1.0f) * size / 2.0f, kit::Vec2(-1.0f), limit)) - float(kMargin));
    const glm::ivec2 to(glm::ceil(glm::clamp((high + 1.0f) * size / 2.0f, kit::Vec2(-1.0f), limit)) + float(kMargin));
    return kit::Rect{from.x, from.y, to.x - from.x, to.y - from.y};
}

/// The shadows whose silhouettes wait for the next camera. Never destroyed, so that a shadow let go of at exit
/// still finds it.
std::vector<CShadowTexture*>& RequestedShadows() {
    static auto* const shadows = new std::vector<CShadowTexture*>;
    return *shadows;
}

}  // namespace

CShadowTexture::~CShadowTexture() {
    if (m_requested) std::erase(RequestedShadows(), this);
}

bool CShadowTexture::Init(IClump* clump, IWorld* world) {
    const auto createRaster = [this](kit::RasterType type) {
        return kit::CRaster::Create(
            {.width = m_nRasterSize, .height = m_nRasterSize, .type = type, .format = kit::kRaster888});
    };
    m_camera = std::make_shared<kit::CCamera>();
    m_camera->SetFrame(std::make_shared<kit::CFrame>());
    m_camera->lens.projection = kit::Projection::kParallel;
    m_camera->raster = createRaster(kit::RasterType::kCameraTexture);
    m_camera->depthRaster = createRaster(kit::RasterType::kDepth);
    if (!clump || !world || !m_camera->raster || !m_camera->depthRaster) return false;
    m_clump = clump;
    m_world = world;
    return true;
}

void CShadowTexture::DrawBounds() {
    const kit::Vec3 half = (m_sweptBounds.max - m_sweptBounds.min) / 2.0f;
    GetSystemPtr<CCore>()->GetRenderUtilityMgr()->DrawBox(FromKit(m_sweptBounds.min + half), half.x, half.y, half.z,
                                                          CMatrix());
}

std::optional<kit::Sphere> CShadowTexture::GetCasterSphere() const {
    const OrmoPtr<ISphere> sphere = m_clump ? m_clump->GetBoundingSphere() : nullptr;
    if (!sphere || !(sphere->GetRadius() > 0)) return std::nullopt;
    return kit::Sphere{ToKit(sphere->GetCentre()), sphere->GetRadius()};
}

void CShadowTexture::PlaceCamera(const kit::Vec3& casterCentre) {
    const CVector3 right = Cross(m_vUp, m_vLightDirection);
    const CVector3 up = Cross(m_vLightDirection, right);
    const CVector3 at = Normalized(m_vLightDirection);
    const CVector3 position = FromKit(casterCentre) - at * (m_camera->lens.farClip / 2);
    m_camera->GetFrame()->SetMatrix(ToKit(CMatrix(Normalized(right), Normalized(up), at, position)));
}

void CShadowTexture::Update() {
    if (std::exchange(m_requested, true)) return;
    RequestedShadows().push_back(this);
}

void CShadowTexture::RedrawRequested() {
    // One at a time off the list: a caster's drawing may let go of another shadow, which then leaves the list.
    std::vector<CShadowTexture*>& shadows = RequestedShadows();
    while (!shadows.empty()) {
        const OrmoPtr<CShadowTexture> shadow = shadows.back();
        shadows.pop_back();
        shadow->m_requested = false;
        shadow->Redraw();
    }
}

void CShadowTexture::Redraw() {
    const auto caster = GetCasterSphere();
    if (!caster || (m_drawn && !m_seen)) return;
    m_drawn = true;
    m_seen = false;
    m_camera->lens.farClip = 2 * caster->radius;
    m_camera->lens.nearClip = kNearClipShare * caster->radius;
    m_camera->lens.viewWindow = kit::Vec2(caster->radius);
    PlaceCamera(caster->centre);

    // In a world without lights a lit model comes out black, which is its silhouette.
    kit::CWorld& world = *m_world->GetBsp()->GetWorld();
    world.Add(*m_camera);
    m_world->DetachLights();
    m_camera->Clear(kBackground, kit::kClearColor | kit::kClearDepth);
    if (m_camera->BeginUpdate()) {
        m_clump->GetDff()->GetClump()->Render();
        InvertRaster();
        m_camera->EndUpdate();
    }
    world.Remove(*m_camera);
    m_world->AttachLights();
}

void CShadowTexture::InvertRaster() const {
    kit::CScopedRenderState state;
    state->depthTest = false;
    state->raster = nullptr;
    state->vertexAlpha = true;
    state->sourceBlend = kit::Blend::kInverseDestColor;
    state->destBlend = kit::Blend::kZero;

    // Past every edge: a border pixel left white would be smeared across the floor by the clamped texture.
    const float low = -1;
    const float high = static_cast<float>(m_camera->raster->GetWidth());
    const kit::Vertex2D quad[] = {{{low, low}}, {{low, high}}, {{high, low}}, {{high, high}}};
    kit::Draw2D(kit::Primitive::kTriangleStrip, quad);
}

void CShadowTexture::Render() {
    const auto caster = GetCasterSphere();
    if (!caster) return;
    PlaceCamera(caster->centre);

    const kit::Vec3 reach = kit::Vec3(m_camera->GetFrame()->GetMatrix()[kit::kAt]) * m_fDepth;
    m_sweptBounds = {caster->centre - caster->radius + glm::min(reach, 0.0f),
                     caster->centre + caster->radius + glm::max(reach, 0.0f)};
    const kit::CCamera* viewer = kit::CCamera::GetCurrent();
    if (!viewer || !viewer->GetFrustum().Touches(m_sweptBounds)) return;
    m_seen = true;

    m_triangles.clear();
    kit::FindTriangles(*m_world->GetBsp()->GetWorld(), m_sweptBounds, m_triangles);
    ProjectOntoTriangles();

    kit::CScopedRenderState state;
    state->raster = m_camera->raster;
    state->sampling = {kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp};
    state->vertexAlpha = true;
    state->sourceBlend = kit::Blend::kZero;
    state->destBlend = kit::Blend::kInverseSourceColor;
    state->scissor = FindFootprint(m_vertices, *viewer);
    kit::Draw3D(kit::Primitive::kTriangleList, m_vertices);
}

void CShadowTexture::ProjectOntoTriangles() {
    const kit::Matrix& light = m_camera->GetFrame()->GetMatrix();
    const float halfWidth = m_camera->lens.viewWindow.x;
    const kit::Matrix toLens =
        kit::Concat(kit::Inverse(light), kit::Scaling(kit::Vec3(-0.5f, -0.5f, 1.0f) / halfWidth));
    const kit::Matrix toTexture = kit::Concat(toLens, kit::Translation({0.5f, 0.5f, 0.0f}));
    const kit::Color shade = ToBytes({m_fOpacity, m_fOpacity, m_fOpacity, m_fOpacity}, ClampChannel);

    m_vertices.clear();
    for (const kit::TriangleHit& triangle : m_triangles) {
        if (glm::dot(triangle.normal, kit::Vec3(light[kit::kAt])) > 0) continue;
        std::array<kit::Vec3, 3> lifted;
        std::array<kit::Vec3, 3> projected;
        for (size_t corner = 0; corner < lifted.size(); ++corner) {
            lifted[corner] = triangle.corners[corner] + triangle.normal * kLift;
            projected[corner] = kit::TransformPoint(lifted[corner], toTexture);
        }
        if (MissesTexture(projected)) continue;
        for (size_t corner = 0; corner < lifted.size(); ++corner)
            m_vertices.push_back({lifted[corner], shade, kit::Vec2(projected[corner])});
    }
}

}  // namespace ormo
