// A spline's life and its editing. Evaluation is in spline_curve.cpp, keys and named points in spline_keys.cpp.
#include "engine/anim/spline/spline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/io/byte_reader.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/core.h"
#include "engine/render/core/kit_math.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "platform/kit/anim/spline.h"

namespace ormo {
namespace {

// Below this count Rebuild makes no kit spline and DrawDebug joins the points with straight lines.
// RemoveControlPoint doesn't go below it, whatever the spline's type.
constexpr uint32_t kFewestSmoothPoints = 4;
constexpr CVector3 kSecondPointOffset{100, 0, 100};
constexpr uint32_t kDrawnStepsPerBezierSpan = 15;
constexpr uint32_t kDrawnStepsPerSpan = 5;

}  // namespace

void CSplineControlPoint::Reset() {
    m_data = {};
    m_arcFractions = kEvenArcFractions;
}

void CSplineControlPoint::SetValue(uint32_t index, float value) {
    if (index < SplinePointData::kValueCount) m_data.values[index] = value;
}

float CSplineControlPoint::GetValue(uint32_t index) const {
    return index < SplinePointData::kValueCount ? m_data.values[index] : 0;
}

void CSplineControlPoint::SetValueKey(uint32_t index, bool keyed) {
    if (index >= SplinePointData::kValueCount) return;
    // Each value has its own bit, so index 2 uses kPointFirstValueKey << 2. The range check above
    // keeps the shift from reaching unrelated bits.
    const uint32_t flag = kPointFirstValueKey << index;
    m_data.flags = keyed ? m_data.flags | flag : m_data.flags & ~flag;
}

bool CSplineControlPoint::HasValueKey(uint32_t index) const {
    return index < SplinePointData::kValueCount && (m_data.flags & (kPointFirstValueKey << index));
}

CSpline::CSpline() {
    // Starting empty cannot fail.
    (void)Init();
}

bool CSpline::Init() {
    m_header = {};
    // New objects, not cleared ones: a sequence or box that a caller still holds no longer belongs
    // to this spline. The attached spline is left as it is.
    m_pPoints = CreateObject<CStructSeqImpl<OrmoPtr<ISplineControlPoint>>>();
    m_pBounds = CreateObject<CBox>();
    m_bHasOrientationKeys = false;
    m_namedPoints.clear();
    m_pKitSpline.reset();
    return m_pPoints && m_pBounds;
}

bool CSpline::LoadFromData(std::string_view name, const SplineHeader& header, std::span<const SplinePointData> points,
                           std::string_view names) {
    if (header.count != std::ssize(points) || !std::isfinite(header.duration) || header.duration < 0) return false;
    CByteReader nameReader(AsBytes(names));
    std::vector<NamedPoint> namedPoints;
    // A negative count skips the loop and is refused below. A failed read ends the loop, however
    // large the count.
    while (nameReader.IsOk() && std::ssize(namedPoints) < header.namedPointCount) {
        namedPoints.push_back({.name = std::string(nameReader.ReadTerminatedText())});
    }
    // Init comes last in the condition, so that refused data leaves the old spline in place.
    if (header.namedPointCount < 0 || !nameReader.IsOk() || !Init()) return false;

    SetName(name);
    m_header = header;
    m_header.dirty |= kSplineBoundsDirty;
    // With a duration of 0, ParamToTime would give time 0 for every parameter.
    if (m_header.duration == 0) m_header.duration = 1;
    m_namedPoints = std::move(namedPoints);
    for (const SplinePointData& point : points) m_pPoints->Append(CreateObject<CSplineControlPoint>(point));
    Rebuild();
    return true;
}

bool CSpline::InitFromKitSpline(std::string_view name, std::shared_ptr<const kit::CSpline> curve) {
    if (!curve || !Init()) return false;
    SetName(name);
    m_header.type = kSplineSmooth;
    m_header.dirty = kSplineFromKit | kSplineBoundsDirty;
    if (curve->GetType() != kit::SplineType::kOpen) m_header.flags = kSplineClosed;
    for (const kit::Vec3& point : curve->GetPoints()) {
        m_pPoints->Append(CreateObject<CSplineControlPoint>(SplinePointData{.position = FromKit(point)}));
    }
    // Kept as given and not passed through Rebuild, which would discard the curve. It is stored
    // after Init, which clears it.
    m_pKitSpline = std::move(curve);
    return true;
}

OrmoPtr<IResource> CSpline::Clone(CloneMode mode) {
    return mode == kCloneShared ? this : nullptr;
}

SplineHeader CSpline::GetHeader() const {
    SplineHeader header = m_header;
    // Editing changes the containers and not the stored counts, so both are taken live.
    header.count = static_cast<int32_t>(GetControlPointCount());
    header.namedPointCount = GetNamedPointCount();
    return header;
}

void CSpline::SetSplineType(SplineType type) {
    if (type == m_header.type) return;
    m_header.type = type;
    Rebuild();
}

ISplineControlPoint& CSpline::GetPoint(uint32_t index) const {
    // An editor that resizes the live sequence leaves empty places in it.
    OrmoPtr<ISplineControlPoint>& point = m_pPoints->Items()[index % GetControlPointCount()];
    if (!point) point = CreateObject<CSplineControlPoint>();
    return *point;
}

std::vector<CVector3> CSpline::GetPositions() const {
    std::vector<CVector3> positions;
    for (uint32_t i = 0; i < GetControlPointCount(); ++i) positions.push_back(GetPoint(i).GetPosition());
    return positions;
}

// Remakes what is derived from the points. The old kit spline is dropped first, so a smooth spline
// with fewer than four points, or a spline of another type, ends up with none.
void CSpline::Rebuild() {
    m_pKitSpline.reset();
    if (m_header.type == kSplineBezier) {
        // A Bezier span's shape depends on its handles, so they are settled before it is measured.
        UpdateHandles();
        MeasureSpans();
    } else if (m_header.type == kSplineSmooth && GetControlPointCount() >= kFewestSmoothPoints) {
        std::vector<kit::Vec3> points;
        for (const CVector3& position : GetPositions()) points.push_back(ToKit(position));
        const auto type = IsClosed() ? kit::SplineType::kClosed : kit::SplineType::kOpen;
        m_pKitSpline = kit::CSpline::Create(std::move(points), type);
    }

    m_bHasOrientationKeys = false;
    for (uint32_t i = 0; i < GetControlPointCount(); ++i) {
        if (GetPoint(i).GetData().flags & kPointOrientationKey) m_bHasOrientationKeys = true;
    }
}

OrmoPtr<ISplineControlPointSeq> CSpline::BeginEdit(SplineEditMode mode) {
    m_eEditMode = mode;
    return m_pPoints;
}

void CSpline::EndEdit() {
    // The mode goes back to read at once, so edits don't nest: a MoveControlPoint inside an open
    // edit closes it, and the outer EndEdit then does nothing.
    if (std::exchange(m_eEditMode, kSplineEditRead) != kSplineEditWrite) return;
    Rebuild();
    m_header.dirty |= kSplineBoundsDirty;
}

// Doesn't rebuild, and nor do the other insertions, RemoveControlPoint and Reverse. Call them
// between BeginEdit(kSplineEditWrite) and EndEdit.
bool CSpline::InsertControlPointObject(uint32_t index, ISplineControlPoint* point) {
    return point && m_pPoints->Insert(index, point);
}

OrmoPtr<ISplineControlPoint> CSpline::InsertControlPoint(uint32_t index) {
    const OrmoPtr<ISplineControlPoint> point = CreateObject<CSplineControlPoint>();
    return InsertControlPointObject(index, point) ? point : nullptr;
}

OrmoPtr<ISplineControlPoint> CSpline::CreateControlPointAt(uint32_t index) {
    // Worked out before the insertion, which shifts the indices of the points behind it.
    const CVector3 position = ProposePosition(index);
    const OrmoPtr<ISplineControlPoint> point = InsertControlPoint(index);
    if (point) point->GetData().position = position;
    return point;
}

CVector3 CSpline::ProposePosition(uint32_t index) const {
    const uint32_t count = GetControlPointCount();
    const auto at = [this](uint32_t i) { return GetPoint(i).GetPosition(); };
    if (count == 0) return {};
    if (count == 1) return index == 0 ? at(0) - kSecondPointOffset : at(0) + kSecondPointOffset;
    // Halfway between the neighbours. Adding count - 1 steps back by one without going below 0: in
    // a closed spline of 4 points, index 0 takes points 3 and 0.
    if (IsClosed() || (index > 0 && index < count)) return (at(index + count - 1) + at(index)) * 0.5f;
    // Extends an open end by its last step: with points at x = 0 and x = 10, the front gives -10
    // and the back 20.
    return index == 0 ? at(0) * 2 - at(1) : at(count - 1) * 2 - at(count - 2);
}

bool CSpline::RemoveControlPoint(uint32_t index) {
    return GetControlPointCount() > kFewestSmoothPoints && m_pPoints->Erase(index);
}

void CSpline::OffsetControlPoint(ISplineControlPoint& point, const CVector3& offset, bool moveTarget) {
    SplinePointData& data = point.GetData();
    data.position += offset;
    // The target is a position of its own, so it must shift too if the point is to go on facing
    // the same way.
    if (moveTarget && data.orientationMode == kFaceTarget) data.target += offset;
}

void CSpline::MoveControlPoint(uint32_t index, const CVector3& offset, bool moveTarget) {
    if (index >= GetControlPointCount()) return;
    BeginEdit(kSplineEditWrite);
    OffsetControlPoint(GetPoint(index), offset, moveTarget);
    EndEdit();
}

void CSpline::MoveAllControlPoints(const CVector3& offset, bool moveTarget) {
    // One edit round the whole loop, so that the spline is rebuilt once and not for each point.
    BeginEdit(kSplineEditWrite);
    for (uint32_t i = 0; i < GetControlPointCount(); ++i) OffsetControlPoint(GetPoint(i), offset, moveTarget);
    EndEdit();
}

void CSpline::Reverse() {
    std::ranges::reverse(m_pPoints->Items());
    for (uint32_t i = 0; i < GetControlPointCount(); ++i) {
        SplinePointData& point = GetPoint(i).GetData();
        // Travelled the other way, the curve enters a point where it used to leave it.
        std::swap(point.handleIn, point.handleOut);
    }
}

OrmoPtr<IBox> CSpline::GetBoundingBox() {
    // Measured again only after a change. The box holds the control points, and the curve between
    // them may bulge outside it.
    if (m_header.dirty & kSplineBoundsDirty) {
        m_pBounds->MakeEmpty();
        for (const CVector3& position : GetPositions()) m_pBounds->ExtendToPoint(position);
        m_header.dirty &= ~kSplineBoundsDirty;
    }
    return m_pBounds;
}

void CSpline::DrawDebug(const Color& color) const {
    const uint32_t count = GetControlPointCount();
    const auto core = GetSystemPtr<CCore>();
    const auto utility = core ? core->GetRenderUtilityMgr() : nullptr;
    if (count < 2 || !utility) return;

    std::vector<CVector3> strip;
    if (count < kFewestSmoothPoints) {
        strip = GetPositions();
        if (IsClosed()) strip.push_back(GetPoint(0).GetPosition());
    } else {
        utility->SetColor(color);
        // Five points give 60 steps for a Bezier spline and 20 for the others. With at least four
        // points here, steps can't be 0 in the division below.
        const uint32_t steps =
            (count - 1) * (m_header.type == kSplineBezier ? kDrawnStepsPerBezierSpan : kDrawnStepsPerSpan);
        for (uint32_t step = 0; step <= steps; ++step) {
            if (const auto sample = Evaluate(static_cast<float>(step) / steps)) strip.push_back(sample->position);
        }
    }
    utility->DrawLineStrip(strip);
}

}  // namespace ormo
