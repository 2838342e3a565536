/*
 * Feeds the engine's motion trail two points at a time and lets it draw the ribbon between them.
 * FindEdge supplies the points, from offsets in a followed frame or, once AttachToBones was
 * called, from two bones of the skater's model. SetActive begins the ribbon at the current points,
 * Update extends it and Render draws it. When FindEdge has no points, the trail is left as it is.
 */
#include "game/skater/effects/skater_trail.h"

#include <algorithm>

#include "engine/render/core/icore.h"
#include "engine/render/core/iframe.h"
#include "engine/render/effects/imotion_trail.h"
#include "engine/render/model/iclump.h"
#include "game/base/game_env.h"
#include "game/base/util/level_scene.h"
#include "game/skater/skater.h"

namespace zb_skateboarding {
namespace {

constexpr int32_t kDefaultSegments = 30;
constexpr float kSegmentSeconds = 0.025f;

// Clamping comes first, because converting a float outside the byte's range is undefined. The
// fraction is cut off: 0.5 gives 127.5 and so 127.
uint8_t ToByte(float channel) {
    return static_cast<uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255);
}

}  // namespace

CSkaterTrail::CSkaterTrail() : m_pTrail(Env().GetCore()->CreateMotionTrail()) {
    (void)m_pTrail->Init(kDefaultSegments);  // Always true for the default count.
    m_pTrail->SetSegmentInterval(kSegmentSeconds);
}

void CSkaterTrail::Init(CSkater* skater, const CVector3& centre, const CVector3& axisA, const CVector3& axisB,
                        float width, int32_t segments) {
    m_skater = skater;
    // The cross product is perpendicular to both axes, which therefore must not be parallel. With
    // the axes X and Z and a width of 10, `half` is (0, -5, 0) and the points lie 5 below and 5
    // above the centre.
    const CVector3 half = Normalized(Cross(axisA, axisB)) * (width / 2);
    m_edge = {centre + half, centre - half};
    (void)m_pTrail->Init(segments);  // Our callers pass a fixed count in range.
}

void CSkaterTrail::SetFollowedFrame(IFrame* frame) {
    m_frame = frame;
}

void CSkaterTrail::SetColor(float r, float g, float b, float a) {
    m_pTrail->SetColor({ToByte(r), ToByte(g), ToByte(b), ToByte(a)});
}

void CSkaterTrail::SetActive(bool on) {
    // The order matters: while particles are off the flag isn't touched. Otherwise the exchange
    // stores the new state, and just a change from off to on goes on to the reset.
    if (!AreParticlesOn() || std::exchange(m_bActive, on) == on || !on) return;
    if (const std::optional<Edge> edge = FindEdge()) m_pTrail->Reset((*edge)[0], (*edge)[1]);
}

void CSkaterTrail::Update(float seconds) {
    if (!m_bActive || !AreParticlesOn()) return;
    if (const std::optional<Edge> edge = FindEdge()) m_pTrail->Update((*edge)[0], (*edge)[1], seconds);
}

void CSkaterTrail::Render(ICamera* camera) {
    m_pTrail->Render(camera);
}

std::optional<CSkaterTrail::Edge> CSkaterTrail::FindEdge() const {
    // Bones take precedence: once they are set, the followed frame and the offsets from Init are
    // no longer read.
    if (!m_bones) {
        const OrmoPtr<IFrame> frame = m_frame.Lock();
        if (!frame) return std::nullopt;
        return Edge{Transformed(m_edge[0], frame->GetMatrix()), Transformed(m_edge[1], frame->GetMatrix())};
    }
    const OrmoPtr<CSkater> skater = m_skater.Lock();
    if (!skater) return std::nullopt;
    const IClump& model = *skater->GetModel();
    const CMatrix* a = model.GetNodeMatrix(model.GetNodeIndex((*m_bones)[0]));
    const CMatrix* b = model.GetNodeMatrix(model.GetNodeIndex((*m_bones)[1]));
    // Both bones are needed. If the model gives no matrix for one of them, there is no edge.
    if (!a || !b) return std::nullopt;
    return Edge{a->GetPos(), b->GetPos()};
}

}  // namespace zb_skateboarding
