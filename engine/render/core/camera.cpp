/*
 * Drives a kit camera that draws either into a rectangle of a render target or into a texture.
 * Setting a target or viewport, or a resize of the target, leads to SetupRasters, which cuts
 * matching colour and depth rasters and refits the view window; a texture camera gets its rasters
 * once, when it is initialised, and ignores render targets. A pass runs from BeginRender to
 * EndRender: the first clears and opens the kit update, the second draws helper shapes and debug
 * text before closing it.
 */
#include "engine/render/core/camera.h"

#include <algorithm>
#include <utility>

#include "engine/render/core/core.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/core/frame.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/model/shadow_texture.h"
#include "engine/render/texture/texture_image.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/ibsp.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/camera.h"
#include "platform/kit/debug_font.h"
#include "platform/kit/raster.h"
#include "platform/kit/texture.h"
#include "platform/kit/world.h"

namespace ormo {
namespace {

constexpr float kViewWindowSize = 0.57735027f;  // tan(30 degrees), along the longer side of the viewport
constexpr kit::Color kDebugTextColor{200, 200, 200, kit::kOpaque};
constexpr kit::Color kDebugTextBackground{64, 64, 64, kit::kOpaque};

/// One font for all cameras, which goes with the last of them.
std::shared_ptr<kit::CDebugFont> ShareDebugFont() {
    static std::weak_ptr<kit::CDebugFont> shared;
    auto font = shared.lock();
    // The assignments run right to left, so the local pointer owns the font before the weak one
    // refers to it; the weak pointer alone would let it die at once.
    if (!font) shared = font = std::make_shared<kit::CDebugFont>(kDebugTextColor, kDebugTextBackground);
    return font;
}

Viewport WholeOf(const kit::CRaster* raster) {
    return raster ? Viewport{0, 0, raster->GetWidth(), raster->GetHeight()} : Viewport{};
}

bool IsEmpty(const Viewport& viewport) {
    return viewport.width <= 0 || viewport.height <= 0;
}

/// The same share of `to` that `viewport` has of `from`.
Viewport Rescale(const Viewport& viewport, const Viewport& from, const Viewport& to) {
    // An empty old area has no shares to scale and could divide by zero, so the whole new area is
    // taken.
    if (IsEmpty(from)) return to;
    // Multiplying before dividing keeps the fraction: 7 pixels of 10 become 7 * 15 / 10 = 10 of
    // 15, with the remainder cut off. The 64-bit parameters keep the product from overflowing.
    const auto scale = [](int64_t pixels, int64_t oldSize, int64_t newSize) {
        return static_cast<int32_t>(pixels * newSize / oldSize);
    };
    return {scale(viewport.x, from.width, to.width), scale(viewport.y, from.height, to.height),
            scale(viewport.width, from.width, to.width), scale(viewport.height, from.height, to.height)};
}

OrmoPtr<IRenderUtilityMgr> GetHelperShapes() {
    return GetSystemPtr<CCore>()->GetRenderUtilityMgr();
}

}  // namespace

bool CCamera::Init(IFrame* frame) {
    if (!frame) return false;
    m_frame = frame;
    m_camera = std::make_shared<kit::CCamera>();
    m_camera->SetFrame(frame->GetRwFrame());
    m_debugFont = ShareDebugFont();
    m_subscription.Subscribe({CLASS_RENDER_TARGET}, this, &CCamera::OnRenderTargetEvent);
    return m_subscription.GetReceiver() != nullptr;
}

bool CCamera::InitWithNewFrame() {
    return Init(CFrame::New());
}

bool CCamera::InitForTexture(ITexture* texture) {
    // InitWithNewFrame stands last, so a null texture or one that is no render target is refused
    // before anything is made.
    if (!texture || !texture->IsRenderTarget() || !InitWithNewFrame()) return false;
    // From here on SetRenderTarget returns at once, so it cannot replace the texture's raster.
    m_texture = texture;
    m_camera->raster = texture->GetTexture()->raster;
    m_viewport = WholeOf(m_camera->raster.get());
    // No render target lends a depth raster here, so the camera makes its own at the texture's
    // size; CanBeginRender refuses a camera without one.
    m_camera->depthRaster =
        kit::CRaster::Create({.width = m_viewport.width, .height = m_viewport.height, .type = kit::RasterType::kDepth});
    FitViewWindow();
    return m_camera->depthRaster != nullptr;
}

void CCamera::SetRenderTarget(IRenderTarget* target) {
    if (m_texture) return;
    // With the rasters gone CanBeginRender answers false, so a null target switches rendering off
    // until another one is set.
    m_camera->raster.reset();
    m_camera->depthRaster.reset();
    m_renderTarget = target;
    if (!target) return;
    m_wholeTarget = WholeOf(target->GetFrameRaster().get());
    SetViewport(m_wholeTarget);
}

void CCamera::SetViewport(const Viewport& viewport) {
    m_viewport = viewport;
    if (m_renderTarget) SetupRasters();
}

void CCamera::SetupRasters() {
    const kit::Rect rect{m_viewport.x, m_viewport.y, m_viewport.width, m_viewport.height};
    m_camera->raster = kit::CRaster::CreateSub(m_renderTarget->GetFrameRaster(), rect);
    m_camera->depthRaster = kit::CRaster::CreateSub(m_renderTarget->GetDepthRaster(), rect);
    FitViewWindow();
}

void CCamera::FitViewWindow() {
    if (IsEmpty(m_viewport)) return;
    const kit::Vec2 size(m_viewport.width, m_viewport.height);
    // The longer side gets the full window and the shorter one its share, so a pixel covers the
    // same extent both ways: 800 by 600 gives about 0.577 by 0.433.
    m_camera->lens.viewWindow = kViewWindowSize * (size / std::max(size.x, size.y));
}

int32_t CCamera::OnRenderTargetEvent(const Event& event) {
    if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_RESIZED) && m_renderTarget &&
        event.deviceID == m_renderTarget->GetIdentity())
        FollowResize();
    return kEventPassed;
}

void CCamera::FollowResize() {
    const Viewport whole = WholeOf(m_renderTarget->GetFrameRaster().get());
    // A target shrunk to nothing is skipped. The viewport and m_wholeTarget keep their last real
    // size, so the next resize scales from that.
    if (IsEmpty(whole)) return;
    // Copied first, because SetViewport refits the view window.
    const kit::Vec2 viewWindow = m_camera->lens.viewWindow;
    // The exchange hands over the old size and stores the new one in a single step. When 800 by
    // 600 grows to 1600 by 900, the right half (400, 0, 400, 600) becomes (800, 0, 800, 900).
    SetViewport(Rescale(m_viewport, std::exchange(m_wholeTarget, whole), whole));
    // A parallel view is measured in world units, and shows the same things at any size.
    if (IsParallel()) m_camera->lens.viewWindow = viewWindow;
}

void CCamera::SetWorld(IWorld* world) {
    m_world = world;
    if (world) {
        world->GetBsp()->GetWorld()->Add(*m_camera);
    } else if (kit::CWorld* current = m_camera->GetWorld()) {
        // m_world is already null here, so the kit camera itself has to say which world to leave.
        current->Remove(*m_camera);
    }
}

void CCamera::SetNearClip(float distance) {
    m_camera->lens.nearClip = distance;
}

float CCamera::GetNearClip() const {
    return m_camera->lens.nearClip;
}

void CCamera::SetFarClip(float distance) {
    m_camera->lens.farClip = distance;
}

float CCamera::GetFarClip() const {
    return m_camera->lens.farClip;
}

void CCamera::SetParallel(bool parallel) {
    m_camera->lens.projection = parallel ? kit::Projection::kParallel : kit::Projection::kPerspective;
}

bool CCamera::IsParallel() const {
    return m_camera->lens.projection == kit::Projection::kParallel;
}

void CCamera::SetViewWindow(float x, float y) {
    m_camera->lens.viewWindow = {x, y};
}

ViewWindow CCamera::GetViewWindow() const {
    return {m_camera->lens.viewWindow.x, m_camera->lens.viewWindow.y};
}

CVector3 CCamera::GetViewWindowVector() const {
    return FromKit(kit::Vec3(m_camera->lens.viewWindow, 0));
}

CMatrix CCamera::GetViewMatrix() const {
    return FromKit(m_camera->GetViewMatrix());
}

CMatrix CCamera::GetInverseViewMatrix() const {
    return FromKit(kit::Inverse(m_camera->GetViewMatrix()));
}

void CCamera::PrintDebugText(std::string_view text, int32_t x, int32_t y) {
    m_debugFont->Print(text, x, y);
}

bool CCamera::CanBeginRender() const {
    if (m_bRendering || !m_camera->raster || !m_camera->depthRaster) return false;
    // The target's size is tested as well as the rasters, because FollowResize leaves the old
    // rasters in place when the target shrinks to nothing.
    return !m_renderTarget || (m_renderTarget->GetWidth() > 0 && m_renderTarget->GetHeight() > 0);
}

bool CCamera::BeginRender(uint32_t clearFlags) {
    // Comes before the checks, so it is called even when this camera cannot render.
    CShadowTexture::RedrawRequested();
    if (CanBeginRender() && kit::CCamera::SetLodRange(GetNearClip() + 1)) {
        m_frame->Orthonormalise();
        // A failed Clear skips BeginUpdate, so no kit update is left open by it.
        m_bRendering = Clear(clearFlags) && BeginUpdate();
        if (m_bRendering) return true;
    }
    // A failed begin has no EndRender to draw the helper shapes, so they are dropped here instead
    // of being carried into a later pass.
    GetHelperShapes()->Clear();
    return false;
}

bool CCamera::Clear(uint32_t clearFlags) {
    uint32_t kitFlags = 0;
    if (clearFlags & kClearColor) kitFlags |= kit::kClearColor;
    if (clearFlags & kClearDepth) kitFlags |= kit::kClearDepth;
    // With neither flag set the kit is not asked and the answer is true. Without a render target
    // the colour is Color(), whose four channels are 0.
    return kitFlags == 0 ||
           m_camera->Clear(ToBytes(m_renderTarget ? m_renderTarget->GetClearColor() : Color()), kitFlags);
}

bool CCamera::EndRender() {
    // The flag falls first, so a second EndRender returns false and a failing EndUpdate does not
    // block the next BeginRender.
    if (!std::exchange(m_bRendering, false)) return false;
    GetHelperShapes()->Render(this);
    m_bFrameMark = false;
    m_debugFont->Flush();
    return EndUpdate();
}

bool CCamera::BeginUpdate() {
    return m_camera->BeginUpdate();
}

bool CCamera::EndUpdate() {
    return m_camera->EndUpdate();
}

PixelRayPoints CCamera::GetPixelRayPoints(const ScreenPoint& pixel) const {
    const kit::Line ray = m_camera->GetPixelRay({pixel.x, pixel.y});
    return {FromKit(ray.start), FromKit(ray.end)};
}

PixelRay CCamera::GetPixelRay(const ScreenPoint& pixel) const {
    const auto [start, end] = GetPixelRayPoints(pixel);
    // The direction is not normalised: start + direction is the end point of the ray, which
    // PickAtHeight relies on.
    return {start, end - start};
}

CVector3 CCamera::PickAtHeight(const ScreenPoint& pixel, float height) const {
    const auto [start, direction] = GetPixelRay(pixel);
    // The share of the ray at which it reaches the height: from y = 10 with direction.y = -20,
    // height 0 lies at (0 - 10) / -20 = 0.5. Values above 1 lie beyond the end point. A level ray
    // has no crossing and takes 1.
    const float crossing = direction.y == 0 ? 1 : (height - start.y) / direction.y;
    // A height at or behind the start gives 0 or less, and the end point is used instead.
    CVector3 point = start + direction * (crossing > 0 ? crossing : 1);
    // Removes rounding from a real crossing and moves the fallback point up or down to the height.
    point.y = height;
    return point;
}

OrmoPtr<ITextureImage> CCamera::CaptureImage() const {
    if (!m_camera->raster) return nullptr;
    return CreateInitialised<CTextureImage>("", CreateObject<CRwImageWrapper>(m_camera->raster->ToImage()));
}

}  // namespace ormo
