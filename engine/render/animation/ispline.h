/// Curves for grind lines, camera paths and moving objects. The parameter runs from 0 to 1 over the whole curve, with
/// an equal share for each span between two control points; the duration maps time onto it. Control points can also
/// carry orientation keys and keyed values.
///
/// A parameter or time outside the curve is clamped, and an index out of range is ignored.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/math/matrix.h"
#include "engine/render/animation/ianimation.h"
#include "engine/render/animation/ispline_target.h"

namespace kit {
class CSpline;
}

namespace ormo {

class IBox;
struct Color;

enum SplineType : int32_t {
    kSplineSmooth,  ///< The kit's curve through the points. It takes four of them.
    kSplinePolyline,
    kSplineBezier,  ///< With handles, and roughly even speed within each span.
};

enum SplineFlags : uint32_t { kSplineClosed = 1 };
enum SplineDirtyFlags : uint32_t { kSplineFromKit = 1, kSplineBoundsDirty = 2 };

enum SplinePointFlags : uint32_t {
    kPointOrientationKey = 0x001,
    kPointFirstValueKey = 0x004,  ///< Shifted left by the value's index.
    kPointHandleOutFixed = 0x040,
    kPointHandleInFixed = 0x080,
    kPointCorner = 0x100,
};

enum SplineOrientation : int32_t {
    kFaceForward,
    kFaceBackward,
    kFaceRight,  ///< Along the forward frame's right row.
    kFaceLeft,
    kFaceUp,
    kFaceDown,
    kFaceTarget,
    kFaceUnchanged,
    kFaceNamedPoint,
};

enum SplineEditMode : int32_t {
    kSplineEditRead,
    kSplineEditWrite,  ///< EndEdit rebuilds the curve.
};

/// A spline's settings, in the order of "ysp" files.
struct SplineHeader {
    int32_t count = 0;
    uint32_t flags = 0;
    uint32_t dirty = kSplineBoundsDirty;
    float duration = 10;  ///< Seconds.
    int32_t namedPointCount = 0;
    SplineType type = kSplineBezier;
    std::array<uint32_t, 5> reserved{};
};

/// What a control point holds, in the order of "ysp" files.
struct SplinePointData {
    static constexpr uint32_t kValueCount = 4;
    static constexpr uint32_t kFloatOneBits = 0x3F80'0000;

    CVector3 target;                                              ///< For kFaceTarget.
    std::array<uint32_t, 3> extra{UINT32_MAX, 0, kFloatOneBits};  ///< Kept for the spline's users, like `word2`.
    int32_t namedPointIndex = -1;                                 ///< For kFaceNamedPoint.
    SplineOrientation orientationMode = kFaceForward;
    int32_t word2 = 0;
    CVector3 position;
    CVector3 up = kAxisY;
    uint32_t flags = 0;
    std::array<float, kValueCount> values{};
    CVector3 handleOut;  ///< The curve leaves towards position + 2 * handleOut.
    CVector3 handleIn;
};

class ISplineControlPoint : public virtual IObject {
public:
    /// The shares of a span's length that lie before a quarter, half and three quarters of its Bezier parameter.
    using ArcFractions = std::array<float, 3>;
    static constexpr ArcFractions kEvenArcFractions{0.25f, 0.5f, 0.75f};

    /// Back to the defaults.
    virtual void Reset() = 0;
    /// Write only between BeginEdit(kSplineEditWrite) and EndEdit.
    virtual SplinePointData& GetData() = 0;
    virtual const CVector3& GetPosition() const = 0;
    virtual void SetValue(uint32_t index, float value) = 0;
    virtual float GetValue(uint32_t index) const = 0;
    virtual void SetValueKey(uint32_t index, bool keyed) = 0;
    [[nodiscard]] virtual bool HasValueKey(uint32_t index) const = 0;
    /// Of the span that starts here. The spline works them out.
    virtual ArcFractions& GetArcFractions() = 0;
};

using ISplineControlPointSeq = ISeq<OrmoPtr<ISplineControlPoint>>;

struct SplineSample {
    CVector3 position;
    CVector3 direction;  ///< Of unit length, or zero where the curve stands still.
};

/// Starts as an empty, open Bezier curve of ten seconds.
class ISpline : public virtual IAnimationData {
public:
    virtual SplineHeader GetHeader() const = 0;
    virtual void SetDuration(float seconds) = 0;
    /// Rebuilds the curve when the type changes.
    virtual void SetSplineType(SplineType type) = 0;
    virtual SplineType GetSplineType() const = 0;
    /// SplineFlags; GetFlags and SetFlags are the resource's.
    virtual void SetSplineFlags(uint32_t flags) = 0;
    virtual uint32_t GetSplineFlags() const = 0;
    [[nodiscard]] bool IsClosed() const { return GetSplineFlags() & kSplineClosed; }
    /// Null unless the type is kSplineSmooth and there are enough points.
    virtual const std::shared_ptr<const kit::CSpline>& GetKitSpline() const = 0;

    /// Nothing for a spline without a curve: too few points, or an unknown type.
    virtual std::optional<SplineSample> Evaluate(float parameter) const = 0;
    virtual std::optional<CVector3> EvaluateAtTime(float seconds) const = 0;
    /// Places and turns `frame` by the orientation keys around that time. Keys of kFaceUnchanged leave its axes alone.
    virtual void EvaluateFrame(float seconds, CMatrix& frame) const = 0;
    /// As of the last rebuild.
    [[nodiscard]] virtual bool HasOrientationKeys() const = 0;
    /// Value `index`, interpolated between the points that key it; `fallback` unless there is one on either side.
    virtual float GetKeyValue(float seconds, uint32_t index, float fallback) const = 0;
    /// A second curve that travels with this one, and its Evaluate.
    virtual void SetAttached(ISpline* spline) = 0;
    virtual std::optional<SplineSample> EvaluateAttached(float parameter) const = 0;

    /// A segment value is a span's index plus the fraction within it.
    virtual float TimeToParam(float seconds) const = 0;
    virtual float ParamToTime(float parameter) const = 0;
    virtual float ParamToSegment(float parameter) const = 0;
    virtual float SegmentToParam(float segment) const = 0;

    /// The live sequence of control points.
    virtual OrmoPtr<ISplineControlPointSeq> BeginEdit(SplineEditMode mode) = 0;
    virtual void EndEdit() = 0;
    virtual uint32_t GetControlPointCount() const = 0;
    /// Inserting (before `index`) and removing rebuild nothing: do them within an edit.
    [[nodiscard]] virtual bool InsertControlPointObject(uint32_t index, ISplineControlPoint* point) = 0;
    virtual OrmoPtr<ISplineControlPoint> InsertControlPoint(uint32_t index) = 0;
    /// Inserts a point midway between its neighbours, or beyond an open end.
    virtual OrmoPtr<ISplineControlPoint> CreateControlPointAt(uint32_t index) = 0;
    /// Refused while there are four points or fewer.
    [[nodiscard]] virtual bool RemoveControlPoint(uint32_t index) = 0;
    /// With `moveTarget`, a point that looks at its target takes that along.
    virtual void OffsetControlPoint(ISplineControlPoint& point, const CVector3& offset, bool moveTarget) = 0;
    /// These two are whole edits.
    virtual void MoveControlPoint(uint32_t index, const CVector3& offset, bool moveTarget) = 0;
    virtual void MoveAllControlPoints(const CVector3& offset, bool moveTarget) = 0;
    /// Works out the Bezier handles that are not fixed yet, and fixes them.
    virtual void UpdateHandles() = 0;
    /// Works out all Bezier handles anew.
    virtual void RecomputeTangents() = 0;
    /// Reverses the points and swaps their handles, without a rebuild.
    virtual void Reverse() = 0;

    /// Around the control points. The spline keeps the box.
    virtual OrmoPtr<IBox> GetBoundingBox() = 0;
    virtual void DrawDebug(const Color& color) const = 0;

    /// Named points stand for the game objects that orientation keys look at. Names are compared without case.
    /// The index of the new point, or of the one that has the name already.
    virtual int AddNamedPoint(std::string_view name) = 0;
    virtual std::optional<int> FindNamedPoint(std::string_view name) const = 0;
    virtual std::string_view GetNamedPointName(int index) const = 0;
    virtual int GetNamedPointCount() const = 0;
    virtual void ClearNamedPoints() = 0;
    /// Links each point, weakly, to the target that `find` gives for its name. An empty finder drops the links.
    virtual void LinkNamedPoints(const SplineTargetFinder& find) = 0;
    virtual OrmoPtr<ISplineTarget> GetNamedPointObject(int index) const = 0;
};

using ISplineSeq = ISeq<OrmoPtr<ISpline>>;

/// Moves along its data, a spline.
class ISplineAnimation : public virtual IAnimation {
public:
    /// The spline's frame, worked out once after each update or change of data; SetTime alone doesn't renew it.
    /// A time beyond the duration becomes 0 first.
    virtual const CMatrix& GetMatrix() = 0;
    /// Whether the spline has orientation keys; without them only the matrix's position is meant.
    [[nodiscard]] virtual bool GetSplineFlag() const = 0;
};

}  // namespace ormo
