/*
 * Draws overlays made from a saved copy of the screen. The base class owns the copy, the fade and
 * active flags, and a quad matched to the current view; the derived classes decide how the fade
 * moves and how the quad is drawn. The set starts, captures, renders and stops them through one
 * table of pointers. Control runs from Start through a capture to Render, which steps the fade
 * before it draws.
 */
#include "engine/render/effects/screen_effects.h"

#include <algorithm>

#include "engine/core/math/vector.h"
#include "engine/render/core/icamera.h"
#include "platform/kit/camera.h"
#include "platform/kit/immediate.h"
#include "platform/kit/raster.h"
#include "platform/kit/render_state.h"

namespace rorur {
namespace {

constexpr float kSmearOffset = 1.499f;  // pixels; just short of the point where the nearest texel would change
constexpr int kSpeedBlurPasses = 4;
constexpr float kSpeedBlurShift = 0.05f;  // pixels

/// The corners of a quad in the unit square.
constexpr std::array<kit::Vec2, 4> kCorners{{{0, 0}, {0, 1}, {1, 1}, {1, 0}}};

kit::Vec2 SizeOf(const kit::CRaster& raster) {
    return {raster.GetWidth(), raster.GetHeight()};
}

// With a raster this sets up blending for the overlay. With null it ends the overlay: depth test
// and writing come back on, vertex alpha goes off and the raster is released, while fog stays off
// and the blend factors stay set.
void SetOverlayStates(std::shared_ptr<kit::CRaster> overlay) {
    kit::RenderState& state = kit::GetRenderState();
    state.fog = false;
    state.depthTest = state.depthWrite = !overlay;
    state.vertexAlpha = overlay != nullptr;
    state.sourceBlend = kit::Blend::kSourceAlpha;
    state.destBlend = kit::Blend::kInverseSourceAlpha;
    // The move comes last, because the lines above still test the pointer.
    state.raster = std::move(overlay);
}

}  // namespace

void CScreenEffect::Start() {
    m_bActive = FitRasterToScreen();
    m_bFadingOut = false;
    // A copy left from an earlier run must not show, so Render waits for a new capture.
    m_bCaptured = false;
}

void CScreenEffect::Stop(bool immediate) {
    if (immediate) {
        m_bActive = false;
    } else {
        // Render carries out the fade and clears m_bActive at its end. Before the first capture
        // Render returns early, so the fade does not move until then.
        m_bFadingOut = true;
    }
}

const kit::CRaster* CScreenEffect::GetScreen() const {
    const kit::CCamera* camera = m_holder.GetCamera() ? m_holder.GetCamera()->GetRwCamera() : nullptr;
    // The camera may draw into a part of a larger raster; the root is the whole screen.
    return camera && camera->raster ? &camera->raster->GetRoot() : nullptr;
}

bool CScreenEffect::FitRasterToScreen() {
    const kit::CRaster* screen = GetScreen();
    if (!screen) return false;
    // The copy is kept while the size matches. A new raster holds no picture yet, so both callers
    // set m_bCaptured afterwards.
    if (!m_raster || SizeOf(*m_raster) != SizeOf(*screen)) {
        // Without alpha: what translucent drawing leaves in the screen's must not thin the overlay.
        m_raster = kit::CRaster::Create(
            {screen->GetWidth(), screen->GetHeight(), kit::RasterType::kCameraTexture, kit::kRaster888});
    }
    return m_raster != nullptr;
}

void CScreenEffect::CaptureFrame() {
    // GetScreen cannot be null here, as FitRasterToScreen has just succeeded with it.
    m_bCaptured = FitRasterToScreen() && m_raster->CopyFrom(*GetScreen(), true);
}

void CScreenEffect::Render() {
    const kit::CCamera* camera = kit::CCamera::GetCurrent();
    if (!m_bCaptured || !camera) return;
    m_bActive = AdvanceFade(m_bFadingOut);
    if (!m_bActive) return;

    const kit::Rect rect = camera->raster->GetRect();
    Quad view;
    for (size_t i = 0; i < view.size(); ++i) {
        view[i].position = kCorners[i] * SizeOf(*camera->raster);
        // The position within the whole screen, plus half a texel to hit texel centres. For the
        // right half of an 800-pixel screen, the left edge gives (0 + 400 + 0.5) / 800.
        view[i].uv = (view[i].position + kit::Vec2(rect.x, rect.y) + 0.5f) / SizeOf(*m_raster);
    }

    kit::Sampling& sampling = kit::GetRenderState().sampling;
    // At the right edge of a full view the coordinate is just over 1, as in 800.5 / 800. Clamping
    // repeats the edge texel there instead of wrapping to the other side.
    const kit::Sampling previous =
        std::exchange(sampling, {kit::Filter::kNearest, kit::Address::kClamp, kit::Address::kClamp});
    SetOverlayStates(m_raster);
    Draw(view);
    SetOverlayStates(nullptr);
    sampling = previous;
}

void CScreenEffect::DrawQuad(Quad quad, kit::Color color) {
    constexpr std::array<uint16_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    for (kit::Vertex2D& vertex : quad) vertex.color = color;
    kit::Draw2D(kit::Primitive::kTriangleList, quad, kIndices);
}

void CScreenEffect::DrawSmeared(const Quad& quad, kit::Color color) {
    for (const kit::Vec2 direction : {kit::Vec2(-1, -1), kit::Vec2(1, -1), kit::Vec2(1, 1), kit::Vec2(-1, 1)}) {
        Quad shifted = quad;
        // Only the positions move and the texture coordinates stay, so the whole picture shifts.
        for (kit::Vertex2D& vertex : shifted) vertex.position += direction * kSmearOffset;
        DrawQuad(shifted, color);
    }
}

void CScreenEffect_FullBlur::Start() {
    CScreenEffect::Start();
    m_nFrame = 0;
}

void CScreenEffect_FullBlur::SetParams(const ormo::Color& start, const ormo::Color& end, int32_t fadeFrames) {
    m_start = start;
    m_end = end;
    m_nFadeFrames = fadeFrames;
}

// With two fade frames the counter runs 1, 2 and stays at 2. Fading out draws at 1 and at 0, and
// the call after that returns false.
bool CScreenEffect_FullBlur::AdvanceFade(bool fadingOut) {
    if (fadingOut) {
        if (m_nFrame < 1) return false;
        --m_nFrame;
    } else if (m_nFrame < m_nFadeFrames) {
        ++m_nFrame;
    }
    return true;
}

void CScreenEffect_FullBlur::Draw(Quad view) {
    using ormo::Lerp;
    // Without fade frames this takes the end colour and avoids dividing by zero. Frame 1 of 4
    // gives 0.25.
    const float t = m_nFadeFrames > 0 ? static_cast<float>(m_nFrame) / static_cast<float>(m_nFadeFrames) : 1.0f;
    // Replaces the copy with the picture as drawn so far, so the smear shows the current frame and
    // not the previous one.
    CaptureFrame();
    DrawSmeared(view, ormo::ToBytes({Lerp(m_start.r, m_end.r, t), Lerp(m_start.g, m_end.g, t),
                                     Lerp(m_start.b, m_end.b, t), Lerp(m_start.a, m_end.a, t)}));
}

void CScreenEffect_MotionBlur::SetParams(float targetAlpha, float alphaStep) {
    m_fTargetAlpha = targetAlpha;
    m_fAlphaStep = alphaStep;
    m_fAlpha = 0;
}

kit::Color CScreenEffect_MotionBlur::GetColor() const {
    // White keeps the copy's own colours; the alpha alone carries the fade.
    return ormo::ToBytes({1, 1, 1, m_fAlpha}, ormo::ClampChannel);
}

// With a target of 0.5 and a step of 0.375 the alpha goes 0.375, 0.75 and stays there. Fading out
// gives 0.375, then 0, then false. Start does not reset the alpha, so a restart goes on from the
// value left behind.
bool CScreenEffect_MotionBlur::AdvanceFade(bool fadingOut) {
    if (fadingOut) {
        if (m_fAlpha <= 0) return false;
        m_fAlpha = std::max(m_fAlpha - m_fAlphaStep, 0.0f);
    } else if (m_fAlpha < m_fTargetAlpha) {
        m_fAlpha += m_fAlphaStep;
    }
    return true;
}

void CScreenEffect_MotionBlur::Draw(Quad view) {
    DrawQuad(view, GetColor());
}

void CScreenEffect_SpeedBlur::Draw(Quad view) {
    for (int pass = kSpeedBlurPasses; pass > 0; --pass) {
        const float shift = kSpeedBlurShift * static_cast<float>(pass) / kSpeedBlurPasses;
        Quad shrunk = view;
        // The factor is 1 at the left or top and -1 at the right or bottom, so each corner moves
        // inwards. The shifts are 0.05, 0.0375, 0.025 and 0.0125 pixels.
        for (size_t i = 0; i < shrunk.size(); ++i) shrunk[i].position += (1.0f - 2.0f * kCorners[i]) * shift;
        DrawQuad(shrunk, GetColor());
    }
}

void CScreenEffect_Test::Draw(Quad view) {
    const kit::Vec2 bottomRight = view[2].position;
    // Halfway to the bottom-right corner: in an 800 by 600 view the top left moves to (400, 300)
    // and the bottom right stays.
    for (kit::Vertex2D& vertex : view) vertex.position = (vertex.position + bottomRight) * 0.5f;
    DrawSmeared(view, kit::kWhite);
}

void CScreenEffectSet::SetCamera(ormo::ICamera* camera) {
    m_camera = camera;
}

CScreenEffect* CScreenEffectSet::StartEffect(uint32_t index) {
    if (index >= kScreenEffectCount) return nullptr;
    if (!m_effects[index]->IsActive()) m_effects[index]->Start();
    // The effect is returned even if its Start left it inactive.
    return m_effects[index];
}

void CScreenEffectSet::StopEffect(uint32_t index) {
    if (index < kScreenEffectCount) m_effects[index]->Stop(false);
}

void CScreenEffectSet::StopAll() {
    for (CScreenEffect* effect : m_effects) effect->Stop(true);
}

void CScreenEffectSet::RenderEffects() {
    // The full blur is first in the table, so the copy it takes while drawing does not yet hold
    // the other overlays of this view.
    for (CScreenEffect* effect : m_effects) {
        if (effect->IsActive()) effect->Render();
    }
}

void CScreenEffectSet::CaptureFrames() {
    for (CScreenEffect* effect : m_effects) {
        if (effect->IsActive()) effect->CaptureFrame();
    }
}

}  // namespace rorur
