/*
 * Draws a ribbon from a closed ring of vertex pairs. The triangles stay as CreateGeometry joined
 * them; Update moves the ribbon by rewriting positions and opacities, first in AddSegment and then
 * in Fade. m_nHead and m_nTail are even vertex indices that run round the ring, so sums with them
 * go through Wrap. The private helpers rely on their caller's Lock and FinishEdit.
 */
#include "engine/render/effects/motion_trail.h"

#include <algorithm>

#include "engine/render/core/kit_math.h"
#include "platform/kit/atomic.h"
#include "platform/kit/clump.h"
#include "platform/kit/geometry.h"
#include "platform/kit/render_state.h"

namespace ormo {
namespace {

constexpr int32_t kPair = 2;           // vertices
constexpr int32_t kSpareVertices = 6;  // the head, the leading pair and the gap before the tail
constexpr float kFadeRate = 191.25f;   // levels of opacity a second

}  // namespace

bool CMotionTrail::Setup(kit::Color color, int32_t vertexCount) {
    // Comes first, so that a failure leaves the old mesh and state as they were.
    if (!CreateGeometry(vertexCount + kSpareVertices)) return false;
    m_color = color;
    // One pair before the start: the first AddSegment steps it to 0.
    m_nHead = -kPair;
    m_nTail = 0;
    m_fSinceLastPair = 0;
    m_bStarted = false;
    std::ranges::fill(m_geometry->GetPrelight(), kit::Color{color.r, color.g, color.b, 0});
    FinishEdit();
    return true;
}

bool CMotionTrail::Init(int32_t segmentCount) {
    // The upper limit is tested before the count is doubled, which keeps the product in range. A
    // count that passes can still fail in CreateGeometry.
    return segmentCount >= 0 && segmentCount < kit::CGeometry::kMaxVertices && Setup(m_color, segmentCount * kPair);
}

bool CMotionTrail::CreateGeometry(int32_t vertexCount) {
    auto geometry = kit::CGeometry::Create(
        vertexCount, vertexCount, kit::kGeometryPositions | kit::kGeometryPrelit | kit::kGeometryModulateColor);
    if (!geometry) return false;
    m_geometry = std::move(geometry);
    m_geometry->AddMaterial(std::make_shared<kit::CMaterial>());
    for (int32_t pair = 0; pair < vertexCount; pair += kPair) {
        // Wrap needs m_geometry, which is therefore set before this loop. With 36 vertices the
        // last pair, 34 and 35, is joined to 0 and 1.
        const auto vertex = [&](int32_t offset) { return static_cast<uint16_t>(Wrap(pair + offset)); };
        m_geometry->GetTriangles()[pair].vertices = {vertex(0), vertex(1), vertex(3)};
        m_geometry->GetTriangles()[pair + 1].vertices = {vertex(2), vertex(0), vertex(3)};
    }

    const auto frame = std::make_shared<kit::CFrame>();
    m_clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    m_clump->GetFrame()->AddChild(frame);
    m_clump->AddAtomic(std::make_shared<kit::CAtomic>(m_geometry, frame));
    return true;
}

void CMotionTrail::SetColor(kit::Color color) {
    m_color = color;
    m_geometry->Lock(kit::kLockPrelight);
    for (kit::Color& vertex : m_geometry->GetPrelight()) vertex = {color.r, color.g, color.b, vertex.a};
    FinishEdit();
}

void CMotionTrail::Reset(const CVector3& a, const CVector3& b) {
    m_geometry->Lock(kit::kLockPositions);
    // Opacities, head and tail stay as they are, so what was visible goes on fading.
    for (int32_t pair = 0; pair < m_geometry->GetVertexCount(); pair += kPair) MovePair(pair, a, b);
    FinishEdit();
}

void CMotionTrail::Update(const CVector3& a, const CVector3& b, float seconds) {
    m_geometry->Lock(kit::kLockPositions | kit::kLockPrelight);
    AddSegment(a, b, seconds);
    Fade(seconds);
    FinishEdit();
}

void CMotionTrail::AddSegment(const CVector3& a, const CVector3& b, float seconds) {
    m_fSinceLastPair += seconds;
    // The first two updates add a pair whatever the interval, since m_bStarted is set only when
    // the head reaches vertex 2.
    const bool commit = m_fSinceLastPair >= m_fSegmentInterval || !m_bStarted;
    if (commit) m_nHead = Wrap(m_nHead + kPair);
    MovePair(m_nHead, a, b);
    // This pair leads the head at the same points with opacity 0. The quads between it and the
    // tail have no opacity at either end, so the gap in the ring doesn't show.
    MovePair(m_nHead + kPair, a, b);
    if (!commit) return;

    m_fSinceLastPair = 0;
    SetPairOpacity(m_nHead, m_color.a);
    SetPairOpacity(m_nHead + kPair, 0);
    // Keeps the gap open. With 36 vertices and the tail at 0, a head at 32 has its leading pair at
    // 34 and the tail next; the tail moves to 2 and pair 0 becomes the gap.
    if (Wrap(m_nHead + 2 * kPair) == m_nTail) DropTail();
    if (m_nHead == kPair) m_bStarted = true;
    // The quad that closes the ring would otherwise reach from the origin to the first pair.
    if (!m_bStarted) CollapseOntoTail(-kPair);
}

void CMotionTrail::Fade(float seconds) {
    const float loss = kFadeRate * seconds;
    for (int32_t i = 0, count = Wrap(m_nHead - m_nTail) + 1; i < count; ++i) {
        uint8_t& opacity = Opacity(m_nTail + i);
        // Fractions are cut off: after 0.1 seconds a level of 200 loses 19.125 and becomes 180.
        // The upper bound matters if `seconds` is negative.
        opacity = opacity > loss ? static_cast<uint8_t>(std::min(opacity - loss, 255.0f)) : 0;
    }
    const auto tailQuadIsGone = [this] {
        // A quad shows while either of its pairs has opacity, so all four vertices must have
        // reached 0.
        return (Opacity(m_nTail) | Opacity(m_nTail + 1) | Opacity(m_nTail + 2) | Opacity(m_nTail + 3)) == 0;
    };
    while (m_nTail != m_nHead && tailQuadIsGone()) DropTail();
}

void CMotionTrail::DropTail() {
    m_nTail = Wrap(m_nTail + kPair);
    // Uses the tail's new position, so the dropped pair folds onto it and the quad between them
    // has no area.
    CollapseOntoTail(m_nTail - kPair);
}

void CMotionTrail::FinishEdit() {
    m_geometry->UpdateBoundingSpheres();
    m_geometry->Unlock();
}

int32_t CMotionTrail::Wrap(int32_t vertex) const {
    // C++ keeps the sign in a remainder, so one whole ring is added first: in a ring of 36, head 2
    // minus tail 30 gives 8.
    return (vertex + m_geometry->GetVertexCount()) % m_geometry->GetVertexCount();
}

uint8_t& CMotionTrail::Opacity(int32_t vertex) {
    return m_geometry->GetPrelight()[Wrap(vertex)].a;
}

void CMotionTrail::SetPairOpacity(int32_t pair, uint8_t opacity) {
    Opacity(pair) = Opacity(pair + 1) = opacity;
}

void CMotionTrail::MovePair(int32_t pair, const CVector3& a, const CVector3& b) {
    m_geometry->GetPositions()[Wrap(pair)] = ToKit(a);
    m_geometry->GetPositions()[Wrap(pair + 1)] = ToKit(b);
}

void CMotionTrail::CollapseOntoTail(int32_t pair) {
    const auto positions = m_geometry->GetPositions();
    MovePair(pair, FromKit(positions[m_nTail]), FromKit(positions[m_nTail + 1]));
    SetPairOpacity(pair, 0);
}

void CMotionTrail::Render(ICamera*) {
    const kit::CScopedRenderState state;
    state->cull = kit::Cull::kNone;
    m_clump->Render();
}

}  // namespace ormo
