// What a spline carries beyond its curve: orientation keys, keyed values and named points.
#include <algorithm>
#include <cmath>

#include "engine/anim/spline/spline.h"
#include "engine/core/io/text.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/anim/pose.h"

namespace ormo {
namespace {

/// A frame at `position` that looks along `direction`. It is never flat: without a direction it looks along Z, and
/// when that lies along `up` another axis stands in.
CMatrix LookAlong(const CVector3& position, const CVector3& direction, const CVector3& up) {
    const CVector3 at = direction.IsZero() ? kAxisZ : Normalized(direction);
    // With `up` along Y and `at` along Z, right is X and the second cross product gives Y again.
    // An `up` that isn't perpendicular to `at` is thereby straightened.
    CVector3 right = Cross(up, at);
    if (right.IsZero()) right = Cross(at, kAxisZ);
    if (right.IsZero()) right = Cross(kAxisY, at);
    right.Normalize();
    return {right, Normalized(Cross(at, right)), at, position};
}

}  // namespace

// Finds the nearest flagged points on either side of the parameter. The spline must have points,
// because the indices are taken modulo their count. When no flagged point is found, the result is
// simply where the search stopped, so a caller that cares must test the flag itself.
CSpline::KeyPoints CSpline::FindKeyPoints(float parameter, uint32_t flag, bool wrapBackwards) const {
    const uint32_t count = GetControlPointCount();
    const auto isKey = [&](uint32_t index) { return GetPoint(index).GetData().flags & flag; };
    const float segment = ParamToSegment(parameter);
    // Exactly on a point, both indices are that point. On a closed spline of four points, segment
    // 3.5 starts with 3 and, wrapped, 0.
    KeyPoints keys{static_cast<uint32_t>(segment) % count, static_cast<uint32_t>(std::ceil(segment)) % count};

    // Without wrapping, the search ends at point 0. With it, count - 1 steps visit each other
    // point once, so the loop ends even when nothing is flagged.
    uint32_t stepsBack = wrapBackwards && IsClosed() ? count - 1 : keys.previous;
    for (; stepsBack > 0 && !isKey(keys.previous); --stepsBack) keys.previous = (keys.previous + count - 1) % count;
    uint32_t stepsOn = IsClosed() ? count - 1 : count - 1 - keys.next;
    for (; stepsOn > 0 && !isKey(keys.next); --stepsOn) keys.next = (keys.next + 1) % count;
    return keys;
}

float CSpline::GetKeyWeight(float parameter, KeyPoints keys) const {
    // On a closed spline the way from the previous key may lead past the start.
    const auto fromPrevious = [&](float segment) {
        // On a closed spline of four points with keys 3 and 1, the gap is 1 - 3 + 4 = 2. Segment
        // 3.5 lies 0.5 past the previous key, which makes the weight 0.25.
        const float distance = segment - keys.previous;
        return distance < 0 ? distance + GetSpanCount() : distance;
    };
    const float gap = fromPrevious(keys.next);
    // The gap is 0 when both keys are the same point; the weight is then 0 instead of a division
    // by zero.
    return gap > 0 ? std::min(fromPrevious(ParamToSegment(parameter)) / gap, 1.0f) : 0;
}

std::optional<CMatrix> CSpline::KeyFrame(const SplinePointData& key, const SplineSample& sample) const {
    const CVector3& position = sample.position;
    // The other facings are this frame with its axes exchanged. Each exchange carries a matching
    // change of sign, so the result stays a rotation and never becomes a mirror image.
    const CMatrix forward = LookAlong(position, sample.direction, key.up);
    const CVector3 right = forward.GetRight();
    const CVector3 up = forward.GetUp();
    const CVector3 at = forward.GetAt();
    switch (key.orientationMode) {
        case kFaceForward: return forward;
        case kFaceBackward: return CMatrix(-right, up, -at, position);
        case kFaceRight: return CMatrix(-at, up, right, position);
        case kFaceLeft: return CMatrix(at, up, -right, position);
        case kFaceUp: return CMatrix(right, -at, up, position);
        case kFaceDown: return CMatrix(right, at, -up, position);
        case kFaceTarget: return LookAlong(position, key.target - position, key.up);
        case kFaceNamedPoint: {
            // The object may be unlinked, gone or without a frame; the default vector then serves
            // as the place to look at.
            const OrmoPtr<ISplineTarget> object = GetNamedPointObject(key.namedPointIndex);
            const OrmoPtr<IFrame> frame = object ? object->GetFrame() : nullptr;
            return LookAlong(position, (frame ? frame->GetMatrix().GetPos() : CVector3()) - position, key.up);
        }
        // Tells the caller that this key sets no orientation, so that it can keep the one it had.
        default: return std::nullopt;
    }
}

// `frame` is input as well as output: a key without an orientation takes the matrix passed in. If
// the spline can't be evaluated, the frame is left untouched.
void CSpline::EvaluateFrame(float seconds, CMatrix& frame) const {
    const float parameter = TimeToParam(seconds);
    const std::optional<SplineSample> sample = Evaluate(parameter);
    // A smooth spline can give a sample through its kit object alone, so the points are checked
    // separately before FindKeyPoints divides by their count.
    if (!sample || GetControlPointCount() == 0) return;

    const KeyPoints keys = FindKeyPoints(parameter, kPointOrientationKey, true);
    const SplinePointData& previous = GetPoint(keys.previous).GetData();
    const SplinePointData& next = GetPoint(keys.next).GetData();
    const CMatrix from = KeyFrame(previous, *sample).value_or(frame);
    // Keys of equal mode aren't blended: the previous key's target and up vector hold until the
    // next key is reached.
    if (previous.orientationMode == next.orientationMode) {
        frame = from;
    } else {
        // Must be worked out before `frame` is overwritten, because it may fall back to the
        // incoming matrix.
        const CMatrix to = KeyFrame(next, *sample).value_or(frame);
        frame = FromKit(kit::InterpolateMatrices(ToKit(from), ToKit(to), GetKeyWeight(parameter, keys)));
    }
    // Comes last, since a fallback matrix brings its own position into the blend.
    frame.SetPos(sample->position);
}

float CSpline::GetKeyValue(float seconds, uint32_t index, float fallback) const {
    if (index >= SplinePointData::kValueCount || GetControlPointCount() == 0) return fallback;
    const float parameter = TimeToParam(seconds);
    // Each value has its own flag bit, counted up from the first. The search doesn't wrap
    // backwards, so ahead of the first key the fallback applies, even on a closed spline. Past the
    // last key a closed spline blends towards its first: values 0 and 8 at weight 0.25 give 2.
    const KeyPoints keys = FindKeyPoints(parameter, kPointFirstValueKey << index, false);
    const ISplineControlPoint& previous = GetPoint(keys.previous);
    const ISplineControlPoint& next = GetPoint(keys.next);
    if (!previous.HasValueKey(index) || !next.HasValueKey(index)) return fallback;
    return Lerp(previous.GetValue(index), next.GetValue(index), GetKeyWeight(parameter, keys));
}

int CSpline::AddNamedPoint(std::string_view name) {
    // Names are unique regardless of case, so adding one again returns the index it already has.
    if (const std::optional<int> existing = FindNamedPoint(name)) return *existing;
    m_namedPoints.push_back({.name = std::string(name)});
    return GetNamedPointCount() - 1;
}

std::optional<int> CSpline::FindNamedPoint(std::string_view name) const {
    for (int i = 0; i < GetNamedPointCount(); ++i) {
        if (EqualsNoCase(m_namedPoints[i].name, name)) return i;
    }
    return std::nullopt;
}

std::string_view CSpline::GetNamedPointName(int index) const {
    // The view points into the stored string, so it must not be kept across a call that adds a
    // named point.
    return index >= 0 && index < GetNamedPointCount() ? std::string_view(m_namedPoints[index].name) : "";
}

void CSpline::LinkNamedPoints(const SplineTargetFinder& find) {
    // An empty finder unlinks all points. Points added later have no object until this runs again.
    for (NamedPoint& point : m_namedPoints) point.object = find ? find(point.name) : nullptr;
}

OrmoPtr<ISplineTarget> CSpline::GetNamedPointObject(int index) const {
    // The link doesn't keep its object alive. The pointer returned does, and it is null once the
    // object is gone.
    return index >= 0 && index < GetNamedPointCount() ? m_namedPoints[index].object.Lock() : nullptr;
}

}  // namespace ormo
