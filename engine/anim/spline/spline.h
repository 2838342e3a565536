/// The spline resource and its control points.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/render/animation/ispline.h"
#include "engine/resource/resource.h"

namespace ormo {

class CBox;

class CSplineControlPoint : public virtual ISplineControlPoint {
public:
    explicit CSplineControlPoint(const SplinePointData& data = {}) : m_data(data) {}

    void Reset() override;
    SplinePointData& GetData() override { return m_data; }
    const CVector3& GetPosition() const override { return m_data.position; }
    void SetValue(uint32_t index, float value) override;
    float GetValue(uint32_t index) const override;
    void SetValueKey(uint32_t index, bool keyed) override;
    [[nodiscard]] bool HasValueKey(uint32_t index) const override;
    ArcFractions& GetArcFractions() override { return m_arcFractions; }

private:
    SplinePointData m_data;
    ArcFractions m_arcFractions = kEvenArcFractions;
};

class CSpline : public CResource, public virtual ISpline {
public:
    CSpline();

    /// Makes the spline empty again. It keeps its name.
    [[nodiscard]] bool Init();
    /// `names` holds the named points' names, each with its terminating zero. False, changing nothing, when the
    /// header's counts don't match the points and names, or its duration is negative or not finite.
    [[nodiscard]] bool LoadFromData(std::string_view name, const SplineHeader& header,
                                    std::span<const SplinePointData> points, std::string_view names);
    /// False for null.
    [[nodiscard]] bool InitFromKitSpline(std::string_view name, std::shared_ptr<const kit::CSpline> curve);

    /// A shared clone is the spline itself; there are no copies.
    OrmoPtr<IResource> Clone(CloneMode mode) override;
    float GetDuration() const override { return m_header.duration; }

    SplineHeader GetHeader() const override;
    void SetDuration(float seconds) override { m_header.duration = seconds; }
    void SetSplineType(SplineType type) override;
    SplineType GetSplineType() const override { return m_header.type; }
    void SetSplineFlags(uint32_t flags) override { m_header.flags = flags; }
    uint32_t GetSplineFlags() const override { return m_header.flags; }
    const std::shared_ptr<const kit::CSpline>& GetKitSpline() const override { return m_pKitSpline; }

    std::optional<SplineSample> Evaluate(float parameter) const override;
    std::optional<CVector3> EvaluateAtTime(float seconds) const override;
    void EvaluateFrame(float seconds, CMatrix& frame) const override;
    [[nodiscard]] bool HasOrientationKeys() const override { return m_bHasOrientationKeys; }
    float GetKeyValue(float seconds, uint32_t index, float fallback) const override;
    void SetAttached(ISpline* spline) override { m_pAttached = spline; }
    std::optional<SplineSample> EvaluateAttached(float parameter) const override;

    float TimeToParam(float seconds) const override;
    float ParamToTime(float parameter) const override { return parameter * m_header.duration; }
    float ParamToSegment(float parameter) const override;
    float SegmentToParam(float segment) const override;

    OrmoPtr<ISplineControlPointSeq> BeginEdit(SplineEditMode mode) override;
    void EndEdit() override;
    uint32_t GetControlPointCount() const override { return m_pPoints->GetSize(); }
    [[nodiscard]] bool InsertControlPointObject(uint32_t index, ISplineControlPoint* point) override;
    OrmoPtr<ISplineControlPoint> InsertControlPoint(uint32_t index) override;
    OrmoPtr<ISplineControlPoint> CreateControlPointAt(uint32_t index) override;
    [[nodiscard]] bool RemoveControlPoint(uint32_t index) override;
    void OffsetControlPoint(ISplineControlPoint& point, const CVector3& offset, bool moveTarget) override;
    void MoveControlPoint(uint32_t index, const CVector3& offset, bool moveTarget) override;
    void MoveAllControlPoints(const CVector3& offset, bool moveTarget) override;
    void UpdateHandles() override;
    void RecomputeTangents() override;
    void Reverse() override;

    OrmoPtr<IBox> GetBoundingBox() override;
    void DrawDebug(const Color& color) const override;

    int AddNamedPoint(std::string_view name) override;
    std::optional<int> FindNamedPoint(std::string_view name) const override;
    std::string_view GetNamedPointName(int index) const override;
    int GetNamedPointCount() const override { return static_cast<int>(m_namedPoints.size()); }
    void ClearNamedPoints() override { m_namedPoints.clear(); }
    void LinkNamedPoints(const SplineTargetFinder& find) override;
    OrmoPtr<ISplineTarget> GetNamedPointObject(int index) const override;

private:
    struct NamedPoint {
        std::string name;
        OrmoWeakPtr<ISplineTarget> object;
    };
    struct KeyPoints {
        uint32_t previous;
        uint32_t next;
    };

    /// `index` wraps around the point list, which is not empty.
    ISplineControlPoint& GetPoint(uint32_t index) const;
    uint32_t GetSpanCount() const;
    std::vector<CVector3> GetPositions() const;
    CVector3 ProposePosition(uint32_t index) const;

    void Rebuild();
    void MeasureSpans();
    SplineSample EvaluatePolyline(uint32_t span, float fraction) const;
    SplineSample EvaluateBezier(uint32_t span, float u) const;

    /// The nearest points with `flag` at or before, and at or after `parameter`. Where a walk meets none, its last one.
    KeyPoints FindKeyPoints(float parameter, uint32_t flag, bool wrapBackwards) const;
    /// How far `parameter` lies from one key to the other, 0 to 1.
    float GetKeyWeight(float parameter, KeyPoints keys) const;
    /// The frame that one point's orientation mode gives at `sample`; nothing for kFaceUnchanged.
    std::optional<CMatrix> KeyFrame(const SplinePointData& key, const SplineSample& sample) const;

    SplineHeader m_header;  ///< Its two counts are filled in by GetHeader.
    OrmoPtr<ISplineControlPointSeq> m_pPoints;
    bool m_bHasOrientationKeys = false;
    SplineEditMode m_eEditMode = kSplineEditRead;
    std::vector<NamedPoint> m_namedPoints;
    OrmoPtr<CBox> m_pBounds;
    std::shared_ptr<const kit::CSpline> m_pKitSpline;
    OrmoPtr<ISpline> m_pAttached;
};

}  // namespace ormo
