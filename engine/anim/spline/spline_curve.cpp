// The shape of a spline: its parameter, its three kinds of curve, and the Bezier kind's handles and arc lengths.
#include <algorithm>
#include <array>

#include "engine/anim/spline/spline.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/anim/spline.h"

namespace ormo {
namespace {

constexpr uint32_t kFewestShapedPoints = 3;  // With fewer, a Bezier curve keeps its handles and arc fractions.
// Marks both handles as settled, so later handle updates leave them as they are until
// RecomputeTangents clears the bits.
constexpr uint32_t kHandlesFixed = kPointHandleOutFixed | kPointHandleInFixed;
constexpr float kHandleShare = 0.33333334f;  // of the distance to the neighbour
constexpr size_t kChordCount = 4;            // by which a span's length is measured

/// The Bezier parameter at which `fraction` of a span's length has been covered.
float ArcFractionToParameter(const ISplineControlPoint::ArcFractions& inner, float fraction) {
    // Mark i is the share of the length covered at parameter i / 4. Only the three inner marks are
    // stored, because the outer two are 0 and 1 for any span.
    const std::array<float, kChordCount + 1> marks{0, inner[0], inner[1], inner[2], 1};
    // The search stops at the last chord, so a fraction of 1 still has a mark above it.
    size_t chord = 0;
    while (chord + 1 < kChordCount && marks[chord + 1] < fraction) ++chord;
    const float share = marks[chord + 1] - marks[chord];
    // Interpolates within the chord. With inner marks 0.1, 0.3 and 0.6, a fraction of 0.45 falls
    // halfway through chord 2 and gives (2 + 0.5) / 4 = 0.625. A chord without length would divide
    // by zero, so it answers with its start.
    return (chord + (share > 0 ? (fraction - marks[chord]) / share : 0)) / kChordCount;
}

/// `ahead` and `behind` are the handles that a corner would have.
void UpdatePointHandles(SplinePointData& point, const CVector3& ahead, const CVector3& behind) {
    const bool outFixed = point.flags & kPointHandleOutFixed;
    const bool inFixed = point.flags & kPointHandleInFixed;
    // At a corner each free handle points straight at its own neighbour, so the curve may change
    // direction there.
    if (point.flags & kPointCorner) {
        if (!outFixed) point.handleOut = ahead;
        if (!inFixed) point.handleIn = behind;
        point.flags |= kHandlesFixed;
    } else if (!outFixed && !inFixed) {
        // Both handles lie on one line, which keeps the curve smooth through the point, but each
        // keeps its own length. With ahead (3, 0, 0) and behind (0, 4, 0), backwards is (-0.6,
        // 0.8, 0), the outgoing handle (1.8, -2.4, 0) and the incoming one (-2.4, 3.2, 0).
        const CVector3 backwards = Normalized(behind - ahead);
        point.handleOut = -backwards * ahead.Length();
        point.handleIn = backwards * behind.Length();
        point.flags |= kHandlesFixed;
    } else if (!outFixed) {
        // The free handle is turned directly opposite the fixed one. It isn't marked as fixed, so
        // it is worked out again at each update and follows its neighbour.
        point.handleOut = -Normalized(point.handleIn) * ahead.Length();
    } else if (!inFixed) {
        point.handleIn = -Normalized(point.handleOut) * behind.Length();
    }
}

}  // namespace

uint32_t CSpline::GetSpanCount() const {
    const uint32_t count = GetControlPointCount();
    // A closed spline has one more span, from the last point back to the first. An empty one is
    // caught first, as 0 - 1 would wrap to a huge unsigned count.
    return IsClosed() || count == 0 ? count : count - 1;
}

float CSpline::TimeToParam(float seconds) const {
    return m_header.duration != 0 ? seconds / m_header.duration : 0;
}

float CSpline::ParamToSegment(float parameter) const {
    // The negated test also sends NaN to 0. On a closed spline the end is the start, so 1 becomes
    // 0 as well.
    if (!(parameter > 0) || (IsClosed() && parameter >= 1)) return 0;
    // An open spline of four points has three spans, so 0.5 gives 1.5. Its end gives 3.0, one past
    // the last span, and code that takes a span must cope with that index at fraction 0.
    return std::min(parameter, 1.0f) * GetSpanCount();
}

float CSpline::SegmentToParam(float segment) const {
    return GetSpanCount() > 0 ? segment / GetSpanCount() : 0;
}

std::optional<SplineSample> CSpline::Evaluate(float parameter) const {
    // A smooth spline without its kit object falls through to the type tests below and gives
    // nothing.
    if (m_header.type == kSplineSmooth && m_pKitSpline) {
        const kit::CurvePoint point = m_pKitSpline->Evaluate(parameter);
        return SplineSample{FromKit(point.position), FromKit(point.direction)};
    }
    if (GetControlPointCount() == 0) return std::nullopt;

    const float segment = ParamToSegment(parameter);
    const auto span = static_cast<uint32_t>(segment);
    const float fraction = segment - span;
    if (m_header.type == kSplinePolyline) return EvaluatePolyline(span, fraction);
    if (m_header.type != kSplineBezier) return std::nullopt;
    // The fraction is a share of the span's length, while the Bezier formula needs its own
    // parameter. Without the conversion, motion would speed up and slow down within a span.
    return EvaluateBezier(span, ArcFractionToParameter(GetPoint(span).GetArcFractions(), fraction));
}

std::optional<CVector3> CSpline::EvaluateAtTime(float seconds) const {
    const std::optional<SplineSample> sample = Evaluate(TimeToParam(seconds));
    return sample ? std::optional(sample->position) : std::nullopt;
}

std::optional<SplineSample> CSpline::EvaluateAttached(float parameter) const {
    return m_pAttached ? m_pAttached->Evaluate(parameter) : std::nullopt;
}

SplineSample CSpline::EvaluatePolyline(uint32_t span, float fraction) const {
    const auto at = [this](uint32_t i) { return GetPoint(i).GetPosition(); };
    // The end of an open line keeps the direction in which it arrived.
    const uint32_t leg = !IsClosed() && span > 0 && span == GetSpanCount() ? span - 1 : span;
    // At the end of an open line the fraction is 0, so the position is the last point, whatever
    // point the next index wraps to.
    return {Lerp(at(span), at(span + 1), fraction), Normalized(at(leg + 1) - at(leg))};
}

SplineSample CSpline::EvaluateBezier(uint32_t span, float u) const {
    const SplinePointData& from = GetPoint(span).GetData();
    const SplinePointData& to = GetPoint(span + 1).GetData();
    const CVector3& q0 = from.position;
    // A handle counts twice here: between points at 0 and 9 with handles 3 and -3, the inner
    // control points are 6 and 3.
    const CVector3 q1 = from.position + 2 * from.handleOut;
    const CVector3 q2 = to.position + 2 * to.handleIn;
    const CVector3& q3 = to.position;
    const float v = 1 - u;

    // The derivative of the cubic below. At the end of an open spline `from` is the last point and
    // `to` wraps to the first, so the fallback swaps its difference: for two points without
    // handles, it gives last minus first, the way the curve arrived.
    CVector3 velocity = 3 * v * v * (q1 - q0) + 6 * u * v * (q2 - q1) + 3 * u * u * (q3 - q2);
    // A point without a handle brings the curve to rest, but it still has a way to face.
    if (velocity.IsZero()) velocity = span < GetSpanCount() ? q2 - q1 : q1 - q2;
    return {v * v * v * q0 + 3 * u * v * v * q1 + 3 * u * u * v * q2 + u * u * u * q3, Normalized(velocity)};
}

// Reads the handles, so these must be up to date first. It calls EvaluateBezier with plain
// parameters, since Evaluate would go through the very fractions that are being measured.
void CSpline::MeasureSpans() {
    const uint32_t count = GetControlPointCount();
    // Resets all points beforehand, so spans without length and the last point of an open spline
    // are left with even fractions.
    for (uint32_t i = 0; i < count; ++i) GetPoint(i).GetArcFractions() = ISplineControlPoint::kEvenArcFractions;
    if (count < kFewestShapedPoints) return;

    for (uint32_t span = 0; span < GetSpanCount(); ++span) {
        // Running totals of the chord lengths. Chords of 1, 2, 3 and 4 add up to 10 and give the
        // fractions 0.1, 0.3 and 0.6; the fourth would be 1 and isn't stored.
        std::array<float, kChordCount> covered{};
        float length = 0;
        CVector3 previous = GetPoint(span).GetPosition();
        for (size_t chord = 0; chord < kChordCount; ++chord) {
            const CVector3 next = EvaluateBezier(span, static_cast<float>(chord + 1) / kChordCount).position;
            length += next.Distance(previous);
            covered[chord] = length;
            previous = next;
        }
        if (length > 0)
            GetPoint(span).GetArcFractions() = {covered[0] / length, covered[1] / length, covered[2] / length};
    }
}

void CSpline::UpdateHandles() {
    const uint32_t count = GetControlPointCount();
    if (m_header.type != kSplineBezier || count < kFewestShapedPoints) return;
    // The neighbours wrap around on an open spline too: stored curves were shaped with that.
    for (uint32_t i = 0; i < count; ++i) {
        SplinePointData& point = GetPoint(i).GetData();
        // Adding count - 1 steps back by one without taking the unsigned index below zero at the
        // first point. Only positions are read from the neighbours, so the order of the points
        // doesn't matter.
        UpdatePointHandles(point, (GetPoint(i + 1).GetPosition() - point.position) * kHandleShare,
                           (GetPoint(i + count - 1).GetPosition() - point.position) * kHandleShare);
    }
}

void CSpline::RecomputeTangents() {
    if (m_header.type != kSplineBezier) return;
    // Unpins every handle, including those that an earlier update fixed. With too few points to
    // shape, the flags are cleared but the handles keep their values.
    for (uint32_t i = 0; i < GetControlPointCount(); ++i) GetPoint(i).GetData().flags &= ~kHandlesFixed;
    UpdateHandles();
}

}  // namespace ormo
