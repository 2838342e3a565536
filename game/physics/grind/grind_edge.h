/// Rails, ledges and copings: straight pieces, polylines of them, and curves sampled into them.
/// A position is a distance from the edge's start, in centimetres. Directions are not normalised.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/physics/level/quad_tree.h"
#include "game/physics/motion.h"

namespace ormo {
class IRenderUtilityMgr;
class ISpline;
}  // namespace ormo

namespace zb_skateboarding {

class CPhysicsManager;

enum GrindKind : uint32_t {
    kEdgeGrind = 1,  ///< Can be ground and lipped.
    kEdgeRamp = 2,   ///< The top of a ramp, which vert air follows.
};

enum AdvanceCode : int32_t {
    kStillOnEdge,
    kOffListStart,
    kOffListEnd,
    kOffPieceEnd,
    kOffPieceStart,
    kNoPiece = 6,  ///< The edge has no current piece, or one step crossed too many.
};

struct AdvanceResult {
    AdvanceCode code = kStillOnEdge;
    float timeLeft = 0;  ///< Of the step, when the rider ran off an end.
    Motion motion;       ///< On the edge itself.
};

struct EdgePoint {
    CVector3 point;
    float position = 0;
    float distanceSquared = std::numeric_limits<float>::max();
};

/// Exactly where on an edge its rider is.
struct EdgePlace {
    float position = 0;
    int32_t piece = -1;     ///< Of a polyline: the piece he is on, or was on last.
    float pieceOffset = 0;  ///< Where that piece starts.
    bool onPiece = false;
};

class CGrindEdge : public virtual IObject {
public:
    /// A piece is filed once however often this is called. It leaves the tree by itself when it dies.
    virtual void InsertInTree(CQuadTree& tree) = 0;
    virtual void RemoveFromTree() = 0;

    virtual void BuildFromSpline(ISpline& spline) = 0;
    /// The name is the file's, without ".spl". One that starts "ramp_" or "grind_" gives that kind alone, and any other
    /// both. "draw_" anywhere in the path makes the edge always visible.
    void SetNameFromFile(std::string_view path);
    const std::string& GetName() const { return m_strName; }
    /// A set of GrindKind.
    virtual uint32_t GetKind() const { return m_eKind; }
    /// The polyline or curve that a piece belongs to; else the edge itself.
    virtual OrmoPtr<CGrindEdge> GetRoot() { return this; }

    float GetLength() const { return m_fLength; }
    virtual CVector3 GetStart() const = 0;
    virtual CVector3 GetEnd() const = 0;
    /// Both point out of the edge.
    virtual CVector3 GetStartDirection() const = 0;
    virtual CVector3 GetEndDirection() const = 0;
    /// For `t` from 0 to 1. A straight piece answers nothing.
    virtual std::optional<CVector3> PointAt(float t) const = 0;
    /// The first of equally near points.
    virtual EdgePoint ClosestPoint(const CVector3& point) const = 0;
    /// The crossing with the plane through `point` that lies nearest to that point.
    virtual std::optional<CVector3> IntersectPlane(const CVector3& point, const CVector3& normal) const = 0;

    // An edge has one place, that of whoever used it last. A body rides it through a CEdgeRide, which keeps its own.
    float GetPosition() const { return m_place.position; }
    virtual void SetPosition(float position);
    const EdgePlace& GetPlace() const { return m_place; }
    void SetPlace(const EdgePlace& place) { m_place = place; }
    /// At the place; zero while a polyline has never had one.
    virtual CVector3 GetTangent() const = 0;
    /// Moves the place on by the part of the velocity along the edge, under the slope's share of gravity.
    virtual AdvanceResult Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) = 0;

    // Pieces that are in a tree are filed anew; the others stay out of it.
    void Translate(const CVector3& offset);
    virtual void Transform(const CMatrix& matrix) = 0;
    /// Takes the shape, but not the name, kind or place, of an edge of the same class and number of pieces.
    virtual void CopyFrom(const CGrindEdge& other) = 0;

    /// A polyline draws only when it is always visible, or with `showAll`.
    virtual void DebugDraw(IRenderUtilityMgr& drawing, bool showAll) const = 0;

protected:
    EdgePlace m_place;
    float m_fLength = 0;
    bool m_bDraw = false;

private:
    uint32_t m_eKind = 0;
    std::string m_strName;
};

class CGrindLine : public CGrindEdge, public CQuadTreeItem {
public:
    CGrindLine(const CVector3& start, const CVector3& end, CGrindEdge* parent = nullptr);

    void InsertInTree(CQuadTree& tree) override { tree.Insert(*this); }
    void RemoveFromTree() override { Unfile(); }
    void BuildFromSpline(ISpline&) override {}
    uint32_t GetKind() const override;
    OrmoPtr<CGrindEdge> GetRoot() override;

    CVector3 GetStart() const override { return m_vStart; }
    CVector3 GetEnd() const override { return m_vEnd; }
    CVector3 GetStartDirection() const override { return m_vStart - m_vEnd; }
    CVector3 GetEndDirection() const override { return m_vEnd - m_vStart; }
    std::optional<CVector3> PointAt(float) const override { return std::nullopt; }
    EdgePoint ClosestPoint(const CVector3& point) const override;
    std::optional<CVector3> IntersectPlane(const CVector3& point, const CVector3& normal) const override;

    CVector3 GetTangent() const override { return m_vEnd - m_vStart; }
    AdvanceResult Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) override;

    void Transform(const CMatrix& matrix) override;
    void CopyFrom(const CGrindEdge& other) override;
    void DebugDraw(IRenderUtilityMgr& drawing, bool showAll) const override;

    Sides ClassifyBounds(const CVector3& planePoint, const CVector3& axis) const override;
    CGrindLine* AsGrindLine() override { return this; }

private:
    CVector3 m_vStart;
    CVector3 m_vEnd;
    OrmoWeakPtr<CGrindEdge> m_parent;
};

/// One whose ends lie within the connection distance is closed: a rider goes round, and each time GRIND_EVENT_WRAP is
/// posted with the position that he comes in at.
class CGrindLineList : public CGrindEdge {
public:
    void InsertInTree(CQuadTree& tree) override;
    void RemoveFromTree() override;
    /// Straight from one control point to the next.
    void BuildFromSpline(ISpline& spline) override;
    /// Replaces the pieces. Repeated points are skipped.
    void BuildFromPoints(const std::vector<CVector3>& points);

    CVector3 GetStart() const override;
    CVector3 GetEnd() const override;
    CVector3 GetStartDirection() const override;
    CVector3 GetEndDirection() const override;
    std::optional<CVector3> PointAt(float t) const override;
    EdgePoint ClosestPoint(const CVector3& point) const override;
    std::optional<CVector3> IntersectPlane(const CVector3& point, const CVector3& normal) const override;

    /// More than half a centimetre beyond the end leaves no piece current.
    void SetPosition(float position) override;
    CVector3 GetTangent() const override;
    AdvanceResult Advance(float seconds, const Motion& motion, const CPhysicsManager& tunables) override;

    void Transform(const CMatrix& matrix) override;
    void CopyFrom(const CGrindEdge& other) override;
    void DebugDraw(IRenderUtilityMgr& drawing, bool showAll) const override;

private:
    /// These move the place to the near end of the neighbouring piece. False at an open end.
    [[nodiscard]] bool EnterNextPiece(bool closed);
    [[nodiscard]] bool EnterPreviousPiece(bool closed);

    std::vector<OrmoPtr<CGrindLine>> m_pieces;
};

/// A curve is sampled once, and ridden as the polyline of its samples.
class CGrindSpline : public CGrindLineList {
public:
    void BuildFromSpline(ISpline& spline) override;
    /// At the spline's own parameter.
    std::optional<CVector3> PointAt(float t) const override;

private:
    OrmoPtr<ISpline> m_pSpline;
};

}  // namespace zb_skateboarding
