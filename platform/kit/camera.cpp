/*
 * Turns a lens and a frame into matrices, clip planes and pixel rays, and keeps the stack of
 * nested camera updates. The matrices and the frustum build on `ProjectionMatrix`, while
 * `GetPixelRay` undoes the same mapping by hand, so a change to the projection concerns both.
 * `BeginUpdate` opens a device view and puts the camera on top of the stack; `EndUpdate` takes it
 * off and begins the one below again.
 */
#include "platform/kit/camera.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <vector>

#include "platform/kit/device.h"
#include "platform/kit/raster.h"
#include "platform/kit/world.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

float g_lodRange = 100.0f;

/// The cameras that are in an update, the current one last. Never destroyed: cameras may die during the exit.
std::vector<CCamera*>& GetUpdates() {
    static auto& updates = *new std::vector<CCamera*>;
    return updates;
}

/// Builds a matrix from what each output component makes of the input (x, y, z, 1).
Matrix FromOutputs(const Vec4& x, const Vec4& y, const Vec4& z, const Vec4& w) {
    return glm::transpose(Matrix(x, y, z, w));
}

/// From the camera's own space to clip space.
Matrix ProjectionMatrix(const Lens& lens) {
    const Vec2 offset = lens.viewOffset;
    // The minus signs turn the picture round, since the right row points to its left and y = -1 is
    // its top. The offset terms cancel at depth 1.
    const Vec4 x = Vec4(-1, 0, -offset.x, offset.x) / lens.viewWindow.x;
    const Vec4 y = Vec4(0, -1, -offset.y, offset.y) / lens.viewWindow.y;
    const float sum = lens.farClip + lens.nearClip;
    const float range = lens.farClip - lens.nearClip;
    if (lens.projection == Projection::kParallel) {
        return FromOutputs(x, y, Vec4(0, 0, 2, -sum) / range, {0, 0, 0, 1});
    }
    // With w = z, a depth of near gives z = -near and one of far gives z = far, so the divide
    // yields -1 and 1.
    return FromOutputs(x, y, Vec4(0, 0, sum, -2 * lens.farClip * lens.nearClip) / range, {0, 0, 1, 0});
}

}  // namespace

CFrustum::CFrustum(const Matrix& worldToClip) {
    const Matrix outputs = glm::transpose(worldToClip);
    for (int axis = 0; axis < 3; ++axis) {
        // Inside clip space -w <= x <= w, so w + x and w - x are both at least 0 there; each is
        // one plane, and likewise for y and z.
        m_planes[2 * axis] = outputs[3] + outputs[axis];
        m_planes[2 * axis + 1] = outputs[3] - outputs[axis];
    }
    for (Vec4& plane : m_planes) {
        const float length = glm::length(Vec3(plane));
        plane = length > 0.0f ? plane / length : Vec4(0.0f);
    }
}

bool CFrustum::Touches(const Sphere& sphere) const {
    return std::ranges::none_of(
        m_planes, [&](const Vec4& plane) { return glm::dot(plane, Vec4(sphere.centre, 1)) < -sphere.radius; });
}

bool CFrustum::Touches(const Box& box) const {
    return std::ranges::none_of(m_planes, [&](const Vec4& plane) {
        // The corner furthest along the inward normal: when even that lies behind the plane, the
        // whole box does.
        const Vec4 innermost(plane.x > 0 ? box.max.x : box.min.x, plane.y > 0 ? box.max.y : box.min.y,
                             plane.z > 0 ? box.max.z : box.min.z, 1);
        return glm::dot(plane, innermost) < 0.0f;
    });
}

CCamera::~CCamera() {
    EndUpdate();
    if (CWorld* world = GetWorld()) {
        world->Remove(*this);
    }
}

std::shared_ptr<CCamera> CCamera::Clone() const {
    auto clone = std::make_shared<CCamera>();
    clone->SetFrame(GetFrame());
    clone->lens = lens;
    return clone;
}

CCamera* CCamera::GetCurrent() {
    return GetUpdates().empty() ? nullptr : GetUpdates().back();
}

bool CCamera::BeginUpdate() {
    ORMO_CHECK_MAIN_THREAD();
    if (!GetDevice() || !raster || !raster->IsTarget() || !GetDevice()->BeginView(*this)) {
        return false;
    }
    m_frustum = CFrustum(GetClipMatrix());
    m_updating = true;
    // A camera that begins again moves to the top instead of being listed twice.
    std::erase(GetUpdates(), this);
    GetUpdates().push_back(this);
    return true;
}

bool CCamera::EndUpdate() {
    if (!m_updating) {
        return false;
    }
    // Asked before the erase, which changes the answer. A camera further down just leaves the
    // stack, as the open view belongs to another.
    const bool wasCurrent = GetCurrent() == this;
    m_updating = false;
    std::erase(GetUpdates(), this);
    if (wasCurrent) {
        GetDevice()->EndView();
        if (CCamera* interrupted = GetCurrent()) {
            // Opens the view afresh, so the interrupted camera goes on with its present lens and
            // place.
            interrupted->BeginUpdate();
        }
    }
    return true;
}

bool CCamera::Clear(Color color, uint32_t flags) {
    ORMO_CHECK_MSG((flags & ~uint32_t(kClearColor | kClearDepth)) == 0, "clear flags 0x%x", flags);
    return GetDevice() && raster && raster->IsTarget() && GetDevice()->Clear(*this, color, flags);
}

bool CCamera::Present(bool waitForRetrace, PresentShown shown) {
    return GetDevice() && raster && raster->IsTarget() &&
           GetDevice()->Present(raster->GetRoot(), waitForRetrace, shown);
}

Matrix CCamera::GetViewMatrix() const {
    const Matrix clip = glm::transpose(ProjectionMatrix(lens));
    // (x + w) / 2 moves the range -w to w onto 0 to w, which the divide by w makes 0 to 1.
    const Matrix view = FromOutputs((clip[0] + clip[3]) * 0.5f, (clip[1] + clip[3]) * 0.5f, {0, 0, 1, 0}, {0, 0, 0, 1});
    return Concat(Inverse(GetWorldMatrix()), view);
}

Matrix CCamera::GetClipMatrix() const {
    return Concat(Inverse(GetWorldMatrix()), ProjectionMatrix(lens));
}

float CCamera::GetDepthOf(const Vec3& point) const {
    const Matrix& place = GetWorldMatrix();
    return glm::dot(point - Vec3(place[kPosition]), Vec3(place[kAt]));
}

Line CCamera::GetPixelRay(const Vec2& pixel) const {
    const Vec2 size = raster ? Vec2(raster->GetWidth(), raster->GetHeight()) : Vec2(1.0f);
    // Pixel 0 gives the full positive half-width: at width 640, pixel 160 gives 1 - 0.5 = 0.5 of
    // it. Without a raster, `pixel` counts as a fraction of the picture.
    const Vec2 onWindow = (1.0f - 2.0f * pixel / size) * lens.viewWindow;
    const auto pointAt = [&](float depth) {
        const float spread = lens.projection == Projection::kParallel ? 1.0f : depth;
        return TransformPoint(Vec3(onWindow * spread + lens.viewOffset * (1.0f - depth), depth), GetWorldMatrix());
    };
    return {pointAt(lens.nearClip), pointAt(lens.farClip)};
}

bool CCamera::SetLodRange(float range) {
    // Written as a negation so that NaN is refused too.
    if (!(range > 0.0f)) {
        return false;
    }
    g_lodRange = range;
    return true;
}

float CCamera::GetLodRange() {
    return g_lodRange;
}

}  // namespace kit
