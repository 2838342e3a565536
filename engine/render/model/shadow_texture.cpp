#include "engine/render/model/shadow_texture.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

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
#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"
#include "platform/kit/skin.h"
#include "platform/kit/world.h"
#include "platform/os/contract.h"

namespace ormo {
namespace {

constexpr float kNearClipShare = 0.001f;  // of the caster's radius
constexpr float kLift = 0.1f;             // cm above the surface, so that the shadow passes the depth test
constexpr kit::Color kBackground{255, 255, 255, 0};
constexpr kit::Color kInvertedBackground{0, 0, 0, 255};
// Texels beside the silhouette's vertices that can be other than clear: the linear filter reads one texel beyond
// its sample, and the rasterizer snaps the vertices to its grid.
constexpr float kFilterReach = 2;

/// Enough for a triangle cut by the four sides of a box.
using Polygon = std::array<kit::Vertex3D, 7>;

/// The point of an edge where `distance` of the texture coordinates is zero. Always measured from the corner inside,
/// so that the edge that two triangles share is cut at the same point, in whichever direction each walks it.
kit::Vertex3D Between(const kit::Vertex3D& inside, float insideDistance, const kit::Vertex3D& outside,
                      float outsideDistance) {
    const float share = insideDistance / (insideDistance - outsideDistance);
    return {glm::mix(inside.position, outside.position, share), inside.color, glm::mix(inside.uv, outside.uv, share)};
}

/// Keeps the part of the first `count` corners of `polygon` where `distance` of the texture coordinates is not
/// negative, and returns the number of corners left.
template <typename Distance>
size_t CutPolygon(Polygon& polygon, size_t count, Distance distance) {
    const Polygon whole = polygon;
    size_t kept = 0;
    for (size_t index = 0; index < count; ++index) {
        const kit::Vertex3D& from = whole[index];
        const kit::Vertex3D& to = whole[(index + 1) % count];
        const float fromDistance = distance(from.uv);
        const float toDistance = distance(to.uv);
        if (fromDistance >= 0) polygon[kept++] = from;
        if ((fromDistance >= 0) == (toDistance >= 0)) continue;
        polygon[kept++] = fromDistance >= 0 ? Between(from, fromDistance, to, toDistance)
                                            : Between(to, toDistance, from, fromDistance);
    }
    return kept;
}

/// Grows `box` around the texture coordinates, by `toTexture` from the world, of the vertices that `atomic` draws
/// with `geometry`. Each morph target that it may blend is walked, for a blend lies between them.
void ExtendAroundAtomic(const kit::CAtomic& atomic, const kit::CGeometry& geometry, const kit::Matrix& toTexture,
                        std::vector<kit::Matrix>& bones, TextureBox& box) {
    const auto extend = [&box](const kit::Vec3& point) {
        box.low = glm::min(box.low, kit::Vec2(point));
        box.high = glm::max(box.high, kit::Vec2(point));
    };
    // A skin is placed in the world by its bones, a plain geometry by the atomic's frame.
    const kit::CSkin* skin = atomic.GetHierarchy() ? geometry.GetSkin().get() : nullptr;
    if (skin) skin->GetBoneMatrices(*atomic.GetHierarchy(), bones);
    const kit::Matrix placement = kit::Concat(atomic.GetWorldMatrix(), toTexture);

    const std::array<int, 3> targets{0, atomic.morph.startTarget, atomic.morph.endTarget};
    for (auto target = targets.begin(); target != targets.end(); ++target) {
        if (std::find(targets.begin(), target, *target) != target) continue;
        const std::span<const kit::Vec3> positions = geometry.GetPositions(*target);
        for (size_t vertex = 0; vertex < positions.size(); ++vertex) {
            if (!skin) {
                extend(kit::TransformPoint(positions[vertex], placement));
                continue;
            }
            const kit::Vec3 placed = kit::TransformPoint(positions[vertex], skin->GetVertexMatrix(vertex, bones));
            extend(kit::TransformPoint(placed, toTexture));
        }
    }
}

/// The shadows whose silhouettes wait for the next camera. Never destroyed, so that a shadow let go of at exit
/// still finds it.
std::vector<CShadowTexture*>& RequestedShadows() {
    static auto* const shadows = new std::vector<CShadowTexture*>;
    return *shadows;
}

}  // namespace

void ClipToTextureBox(std::span<const kit::Vertex3D, 3> triangle, const TextureBox& box,
                      std::vector<kit::Vertex3D>& out) {
    const kit::Vec2 low = glm::min(triangle[0].uv, glm::min(triangle[1].uv, triangle[2].uv));
    const kit::Vec2 high = glm::max(triangle[0].uv, glm::max(triangle[1].uv, triangle[2].uv));
    if (glm::any(glm::lessThanEqual(high, box.low)) || glm::any(glm::greaterThanEqual(low, box.high))) return;
    if (glm::all(glm::greaterThanEqual(low, box.low)) && glm::all(glm::lessThanEqual(high, box.high))) {
        out.insert(out.end(), triangle.begin(), triangle.end());
        return;
    }

    Polygon polygon;
    std::ranges::copy(triangle, polygon.begin());
    size_t count = CutPolygon(polygon, triangle.size(), [&](kit::Vec2 uv) { return uv.x - box.low.x; });
    count = CutPolygon(polygon, count, [&](kit::Vec2 uv) { return box.high.x - uv.x; });
    count = CutPolygon(polygon, count, [&](kit::Vec2 uv) { return uv.y - box.low.y; });
    count = CutPolygon(polygon, count, [&](kit::Vec2 uv) { return box.high.y - uv.y; });
    for (size_t corner = 2; corner < count; ++corner) {
        for (const size_t taken : {size_t(0), corner - 1, corner}) out.push_back(polygon[taken]);
    }
}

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
    ORMO_CHECK_MSG(m_camera, "the shadow has not been initialised");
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
    // Only the silhouette's box is drawn and inverted; the rest of the texture is cleared to what it would become.
    m_camera->Clear(kInvertedBackground, kit::kClearColor | kit::kClearDepth);
    if (m_camera->BeginUpdate()) {
        m_silhouette = MeasureSilhouette();
        CoverSilhouetteBox(/*invert=*/false);
        m_clump->GetDff()->GetClump()->Render();
        CoverSilhouetteBox(/*invert=*/true);
        m_camera->EndUpdate();
    }
    world.Remove(*m_camera);
    m_world->AttachLights();
}

void CShadowTexture::CoverSilhouetteBox(bool invert) const {
    if (glm::any(glm::greaterThan(m_silhouette.low, m_silhouette.high))) return;
    kit::CScopedRenderState state;
    state->depthTest = false;
    state->raster = nullptr;
    if (invert) {
        state->vertexAlpha = true;
        state->sourceBlend = kit::Blend::kInverseDestColor;
        state->destBlend = kit::Blend::kZero;
    }

    // The texels whose centres lie in the box; a pixel's centre lies at whole coordinates.
    const float size = static_cast<float>(m_camera->raster->GetWidth());
    const kit::Vec2 low = m_silhouette.low * size - 0.5f;
    const kit::Vec2 high = m_silhouette.high * size - 0.5f;
    const kit::Color color = invert ? kit::kWhite : kBackground;
    const kit::Vertex2D quad[] = {{{low.x, low.y}, kit::kNearScreenDepth, color},
                                  {{low.x, high.y}, kit::kNearScreenDepth, color},
                                  {{high.x, low.y}, kit::kNearScreenDepth, color},
                                  {{high.x, high.y}, kit::kNearScreenDepth, color}};
    kit::Draw2D(kit::Primitive::kTriangleStrip, quad);
}

void CShadowTexture::Render() {
    ORMO_CHECK_MSG(m_camera, "the shadow has not been initialised");
    const auto caster = GetCasterSphere();
    if (!caster) return;
    PlaceCamera(caster->centre);

    const kit::Vec3 reach = kit::Vec3(m_camera->GetFrame()->GetMatrix()[kit::kAt]) * m_fDepth;
    m_sweptBounds = {caster->centre - caster->radius + glm::min(reach, 0.0f),
                     caster->centre + caster->radius + glm::max(reach, 0.0f)};
    const kit::CCamera* viewer = kit::CCamera::GetCurrent();
    if (!viewer || !viewer->GetFrustum().Touches(m_sweptBounds)) return;
    m_seen = true;
    // A shadow of no strength leaves every pixel as it was.
    if (!(m_fOpacity > 0)) return;

    m_triangles.clear();
    kit::FindTriangles(*m_world->GetBsp()->GetWorld(), m_sweptBounds, m_triangles);
    ProjectOntoTriangles();
    if (m_vertices.empty()) return;

    kit::CScopedRenderState state;
    state->raster = m_camera->raster;
    state->sampling = {kit::Filter::kLinear, kit::Address::kClamp, kit::Address::kClamp};
    state->vertexAlpha = true;
    state->sourceBlend = kit::Blend::kZero;
    state->destBlend = kit::Blend::kInverseSourceColor;
    kit::Draw3D(kit::Primitive::kTriangleList, m_vertices);
}

kit::Matrix CShadowTexture::GetTextureMatrix() const {
    const kit::Matrix& light = m_camera->GetFrame()->GetMatrix();
    const float halfWidth = m_camera->lens.viewWindow.x;
    const kit::Matrix toLens =
        kit::Concat(kit::Inverse(light), kit::Scaling(kit::Vec3(-0.5f, -0.5f, 1.0f) / halfWidth));
    return kit::Concat(toLens, kit::Translation({0.5f, 0.5f, 0.0f}));
}

TextureBox CShadowTexture::MeasureSilhouette() {
    const kit::Matrix toTexture = GetTextureMatrix();
    TextureBox box{kit::Vec2(std::numeric_limits<float>::max()), kit::Vec2(-std::numeric_limits<float>::max())};
    for (const auto& atomic : m_clump->GetDff()->GetClump()->GetAtomics()) {
        if (!(atomic->GetFlags() & kit::kAtomicRender)) continue;
        if (atomic->GetAttachment() || atomic->HasDrawCallback()) return TextureBox{};
        if (const kit::CGeometry* geometry = atomic->SelectGeometry())
            ExtendAroundAtomic(*atomic, *geometry, toTexture, m_bones, box);
    }
    // Beyond its edges the texture repeats them, which the shadow has never been drawn with.
    const float reach = kFilterReach / static_cast<float>(m_camera->raster->GetWidth());
    return {glm::max(box.low - reach, 0.0f), glm::min(box.high + reach, 1.0f)};
}

kit::Color CShadowTexture::GetShade(float facing, float depth) const {
    // The texture matrix measures the depth in the lens's half widths. The light camera's depth ends where the
    // caster's bounding sphere does: what lies within it is no further below.
    const float below = depth * m_camera->lens.viewWindow.x - m_camera->lens.farClip;
    const float fade = m_fDepth > 0 ? std::clamp(1 - below / m_fDepth, 0.0f, 1.0f) : 0.0f;
    const float strength = m_fOpacity * facing * fade;
    return ToBytes({strength, strength, strength, strength}, ClampChannel);
}

void CShadowTexture::ProjectOntoTriangles() {
    const kit::Vec3 light(m_camera->GetFrame()->GetMatrix()[kit::kAt]);
    const kit::Matrix toTexture = GetTextureMatrix();

    m_vertices.clear();
    for (const kit::TriangleHit& triangle : m_triangles) {
        // Faces turned from the light are in the dark already, and one that runs along it catches none: the
        // silhouette would be drawn down its whole height.
        const float facing = -glm::dot(triangle.normal, light);
        if (!(facing > 0)) continue;
        std::array<kit::Vertex3D, 3> corners;
        float deepest = -std::numeric_limits<float>::max();
        for (size_t corner = 0; corner < corners.size(); ++corner) {
            const kit::Vec3 lifted = triangle.corners[corner] + triangle.normal * kLift;
            const kit::Vec3 projected = kit::TransformPoint(lifted, toTexture);
            corners[corner] = {lifted, GetShade(facing, projected.z), kit::Vec2(projected)};
            deepest = std::max(deepest, projected.z);
        }
        // Wholly behind the light.
        if (deepest < 0) continue;
        ClipToTextureBox(corners, m_silhouette, m_vertices);
    }
}

}  // namespace ormo
