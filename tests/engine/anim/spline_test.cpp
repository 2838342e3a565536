/*
 * Checks CSpline from outside: which data it accepts, where its curve runs, which way it faces,
 * and how it interpolates keyed values and edits its points. Load turns a list of points into a
 * spline at one second a span, so a time in these tests is also a point index, and FrameAt reads
 * the matrix for one moment. The tests share no state: each builds its own spline, often from the
 * corners of Square.
 */
#include "engine/anim/spline/spline.h"

#include <gtest/gtest.h>

#include "engine/anim/animation_factory.h"
#include "engine/render/core/bounds.h"
#include "tests/support/engine/near.h"

namespace ormo {
namespace {

using namespace std::string_view_literals;
using Points = std::vector<SplinePointData>;

/// Four corners, 100 apart, starting along x.
Points Square() {
    return {{.position = {0, 0, 0}}, {.position = {100, 0, 0}}, {.position = {100, 0, 100}}, {.position = {0, 0, 100}}};
}

/// One second for each span.
OrmoPtr<CSpline> Load(const Points& points, SplineType type, bool closed = false) {
    const auto count = static_cast<int32_t>(points.size());
    const auto spline = CreateObject<CSpline>();
    // Four points make three spans when open, so 3 s, and four when closed, so 4 s. With no points
    // the open case would give -1, which max lifts to 0.
    const SplineHeader header{
        .count = count, .flags = closed, .duration = std::max(closed ? count : count - 1, 0) * 1.0f, .type = type};
    EXPECT_TRUE(spline->LoadFromData("path", header, points, {}));
    return spline;
}

CMatrix FrameAt(const ISpline& spline, float seconds) {
    CMatrix frame;
    spline.EvaluateFrame(seconds, frame);
    return frame;
}

TEST(Spline, EveryKindPassesThroughItsPointsAndClampsItsParameter) {
    for (const SplineType type : {kSplineSmooth, kSplinePolyline, kSplineBezier}) {
        for (const bool closed : {false, true}) {
            SCOPED_TRACE(testing::Message() << type << closed);
            const auto spline = Load(Square(), type, closed);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(IsNear(spline->EvaluateAtTime(i).value(), Square()[i].position, 0.01f));
            EXPECT_TRUE(IsNear(spline->Evaluate(-3)->position, Square()[0].position));
            // The parameter covers the whole curve from 0 to 1, so 7 is cut back to 1: point 3
            // when open, point 0 again when closed.
            EXPECT_TRUE(IsNear(spline->Evaluate(7)->position, Square()[closed ? 0 : 3].position));
            EXPECT_NEAR(spline->Evaluate(1)->direction.Length(), 1, 1e-5f);
        }
    }
    // Parameter 1 is the end of the open curve, whose last span runs from (100, 0, 100) to (0, 0,
    // 100).
    EXPECT_TRUE(IsNear(Load(Square(), kSplinePolyline)->Evaluate(1)->direction, -kAxisX));
}

TEST(Spline, ShapesBezierHandlesAndEvensOutTheSpeed) {
    Points points = Square();
    points[2].flags = kPointCorner;
    const auto spline = Load(points, kSplineBezier, true);
    const auto loaded = spline->BeginEdit(kSplineEditRead);
    // A smooth point's handle runs parallel to the line from its previous to its next point, here
    // (0, 0, 0) to (100, 0, 100), with a third of the span's length. The corner below aims
    // straight at its next point instead.
    EXPECT_TRUE(IsNear(loaded->Get(1)->GetData().handleOut, Normalized({1, 0, 1}) * (100 / 3.0f)));
    EXPECT_TRUE(IsNear(loaded->Get(2)->GetData().handleOut, {-100 / 3.0f, 0, 0}));

    // A straight span whose Bezier parameter hurries at first.
    for (SplinePointData& point : points) point.flags = kPointHandleInFixed | kPointHandleOutFixed;
    // Control points at x = 0, 40, 100 and 100 give (3 * 40 + 3 * 100 + 100) / 8 = 65 at the
    // Bezier parameter 0.5. Half the time must still be about half the way, 50.
    points[0].handleOut = {40, 0, 0};
    EXPECT_NEAR(Load(points, kSplineBezier)->EvaluateAtTime(0.5f)->x, 50, 3);
}

TEST(Spline, SurvivesTooFewAndCoincidentPoints) {
    for (const SplineType type : {kSplineSmooth, kSplinePolyline, kSplineBezier, static_cast<SplineType>(9)}) {
        for (size_t count = 0; count <= 4; ++count) {
            const auto spline = Load(Points(count, {.position = {5, 5, 5}}), type, count == 3);
            // A smooth curve needs four points, even when closed; the other two kinds make do with
            // one. The unknown type 9 gives no curve, and the frame then sits at the origin.
            const bool hasCurve = type == kSplineSmooth ? count == 4 : count > 0 && type <= kSplineBezier;
            const CMatrix frame = FrameAt(*spline, 0.4f);
            EXPECT_TRUE(IsNear(frame.GetPos(), hasCurve ? CVector3(5, 5, 5) : CVector3())) << type << count;
            EXPECT_TRUE(IsNear(Cross(frame.GetRight(), frame.GetUp()), kAxisZ));
            EXPECT_EQ(spline->GetKeyValue(0.4f, 0, -1), -1);
        }
    }
}

TEST(Spline, RefusesDataThatContradictsItself) {
    const auto spline = CreateObject<CSpline>();
    EXPECT_FALSE(spline->LoadFromData("", {.count = 5}, Square(), {}));
    EXPECT_FALSE(spline->LoadFromData("", {.count = 4, .duration = -1}, Square(), {}));
    EXPECT_FALSE(spline->LoadFromData("", {.count = 4, .namedPointCount = -1}, Square(), {}));
    // The sv literal keeps the inner zero byte. Two names are announced, but the second lacks its
    // closing zero.
    EXPECT_FALSE(spline->LoadFromData("", {.count = 4, .namedPointCount = 2}, Square(), "ball\0goal"sv));
    EXPECT_EQ(spline->GetControlPointCount(), 0u);

    ASSERT_TRUE(
        spline->LoadFromData("", {.count = 4, .duration = 0, .namedPointCount = 2}, Square(), "ball\0goal\0"sv));
    EXPECT_EQ(spline->GetDuration(), 1);
    // The name is found whatever its case, so the index of "goal" comes back and no third name
    // appears.
    EXPECT_EQ(spline->AddNamedPoint("GOAL"), 1);
    EXPECT_EQ(spline->GetNamedPointName(2), "");
}

TEST(Spline, EditsPointsAndKeepsItsBounds) {
    const auto spline = CreateSpline();
    spline->BeginEdit(kSplineEditWrite);
    spline->CreateControlPointAt(0);
    EXPECT_EQ(spline->CreateControlPointAt(1)->GetPosition(), CVector3(100, 0, 100));
    // A point added at either end continues the step between its two neighbours: 0 - (100 - 0) =
    // -100. One added inside lands half-way between them.
    EXPECT_EQ(spline->CreateControlPointAt(0)->GetPosition(), CVector3(-100, 0, -100));
    EXPECT_EQ(spline->CreateControlPointAt(2)->GetPosition(), CVector3(50, 0, 50));
    EXPECT_FALSE(spline->CreateControlPointAt(9));
    // Four points are left, the fewest a removal may start from being five.
    EXPECT_FALSE(spline->RemoveControlPoint(0));
    EXPECT_EQ(spline->CreateControlPointAt(4)->GetPosition(), CVector3(150, 0, 150));
    EXPECT_TRUE(spline->RemoveControlPoint(0));
    spline->EndEdit();

    spline->MoveAllControlPoints({10, 20, 30}, true);
    EXPECT_EQ(spline->GetBoundingBox()->GetMin(), CVector3(10, 20, 30));
    EXPECT_EQ(spline->GetBoundingBox()->GetMax(), CVector3(160, 20, 180));
    spline->Reverse();
    EXPECT_TRUE(IsNear(spline->Evaluate(0)->position, {160, 20, 180}));
}

TEST(Spline, FacesAsItsOrientationModeSays) {
    const std::pair<SplineOrientation, CVector3> cases[] = {
        {kFaceForward, kAxisX}, {kFaceBackward, -kAxisX}, {kFaceRight, -kAxisZ},
        {kFaceLeft, kAxisZ},    {kFaceUp, kAxisY},        {kFaceDown, -kAxisY},
        {kFaceTarget, -kAxisZ}, {kFaceUnchanged, kAxisZ}, {kFaceNamedPoint, -kAxisX},  // Not linked: the origin.
    };
    for (const auto& [mode, at] : cases) {
        Points points = Square();
        for (SplinePointData& point : points) {
            point.orientationMode = mode;
            point.target = {50, 0, -80};
            point.namedPointIndex = 12;
        }
        // Half a second is the middle of the first span, (50, 0, 0). From there the target lies
        // along -z, and the origin, which stands in for the unlinked named point, along -x.
        const CMatrix frame = FrameAt(*Load(points, kSplinePolyline), 0.5f);
        EXPECT_TRUE(IsNear(frame.GetAt(), at)) << mode;
        EXPECT_TRUE(IsNear(Cross(frame.GetRight(), frame.GetUp()), at)) << mode;
        EXPECT_TRUE(IsNear(frame.GetPos(), {50, 0, 0})) << mode;
    }
}

TEST(Spline, TurnsBetweenKeysAlsoAcrossTheStartOfALoop) {
    Points points = Square();
    points[3] = {.orientationMode = kFaceForward, .position = points[3].position, .flags = kPointOrientationKey};
    points[1] = {.orientationMode = kFaceUp, .position = points[1].position, .flags = kPointOrientationKey};
    const auto spline = Load(points, kSplinePolyline, true);
    // The keys are at 1 s (up) and 3 s (level), and the loop lasts 4 s. At 0.5 s, which is 4.5 s
    // counted on from the key at 3 s, (4.5 - 3) / 2 = 0.75 of the quarter turn is done.
    for (const auto& [seconds, share] : {std::pair{3.5f, 0.25f}, {0.5f, 0.75f}, {1.5f, 0.75f}}) {
        EXPECT_NEAR(FrameAt(*spline, seconds).GetAt().y, std::sin(share * kPi / 2), 1e-4f) << seconds;
    }
}

TEST(Spline, InterpolatesValuesBetweenTheirKeys) {
    Points points = Square();
    for (const auto& [index, value] : {std::pair{1, 10.0f}, {3, 30.0f}}) {
        points[index].flags = kPointFirstValueKey << 2;
        points[index].values[2] = value;
    }
    const auto spline = Load(points, kSplinePolyline);
    // A quarter of the way from the key at 1 s to the one at 3 s: 10 + 0.25 * 20 = 15. Before the
    // first key, or for a value without keys, the caller's default comes back.
    EXPECT_FLOAT_EQ(spline->GetKeyValue(1.5f, 2, -1), 15);
    EXPECT_FLOAT_EQ(spline->GetKeyValue(3, 2, -1), 30);
    EXPECT_EQ(spline->GetKeyValue(0.5f, 2, -1), -1);
    EXPECT_EQ(spline->GetKeyValue(1.5f, 1, -1), -1);
    EXPECT_EQ(spline->GetKeyValue(1.5f, 40, -1), -1);
}

}  // namespace
}  // namespace ormo
