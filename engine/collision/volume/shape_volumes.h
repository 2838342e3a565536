/// The volumes that are shapes of their own. The collision manager makes them.
#pragma once

#include "engine/collision/volume/collision_volume.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/query/queries.h"

namespace ormo {

// A box given by two corners, from which its centre and half extents are derived. The frame of
// CPlacedVolume moves the centre, while the separate orientation matrix turns the box.
class CCollBoundBox : public CPlacedVolume, public virtual ICollBoundBox {
public:
    CCollBoundBox(Workspace workspace, const CVector3& min, const CVector3& max);

    VolumeBounds UpdateBounds() override { return VolumeBoxBounds{m_vMax, m_vMin}; }
    // Setting or clearing the orientation also changes the type under which other code sees the
    // box.
    VolumeType GetType() const override { return m_orientation ? kVolumeOrientedBox : kVolumeBox; }
    // Half the diagonal: half extents of (1, 2, 2) give a radius of 3.
    float GetBoundingRadius() const override { return GetHalfExtents().Length(); }
    // Ignored, because the centre follows from the corners and would fall out of step with them if
    // it were set alone.
    void SetLocalCentre(const CVector3&) override {}
    void DrawDebug(IRenderUtilityMgr* drawing) const override;
    OrmoPtr<ICollData> CollideWithGeometry(const ICollisionVolume* other) const override {
        return CollideUnlessAtomic(other);
    }

    CVector3 GetHalfExtents() const override;
    void SetMax(const CVector3& corner) override { SetCorners(m_vMin, corner); }
    const CVector3& GetMax() const override { return m_vMax; }
    void SetMin(const CVector3& corner) override { SetCorners(corner, m_vMax); }
    const CVector3& GetMin() const override { return m_vMin; }
    // The pointer is kept, not the matrix: it must stay valid while it is set, and later changes
    // to the matrix take effect without another call.
    void SetOrientation(const CMatrix* orientation) override { m_orientation = orientation; }
    const CMatrix* GetOrientation() const override { return m_orientation; }

private:
    SweepResult SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const override;
    // Both corners are written here alone, so the centre is recomputed whenever one of them
    // changes.
    void SetCorners(const CVector3& min, const CVector3& max);

    CVector3 m_vMin;
    CVector3 m_vMax;
    const CMatrix* m_orientation = nullptr;
};

// A sphere around the placed centre. The frame moves the centre but does not scale the radius.
class CCollSphere : public CPlacedVolume, public virtual ICollSphere {
public:
    CCollSphere(Workspace workspace, const CVector3& centre, float radius)
        : CPlacedVolume(std::move(workspace), kDebugGrey, centre), m_fRadius(radius) {}

    // A snapshot of the placed centre, so a later move of the frame needs a new call.
    VolumeBounds UpdateBounds() override { return VolumeSphereBounds{GetPosition(), m_fRadius}; }
    VolumeType GetType() const override { return kVolumeSphere; }
    float GetBoundingRadius() const override { return m_fRadius; }
    void DrawDebug(IRenderUtilityMgr* drawing) const override;
    OrmoPtr<ICollData> CollideWithGeometry(const ICollisionVolume* other) const override {
        return CollideUnlessAtomic(other);
    }

    void SetRadius(float radius) override { m_fRadius = radius; }

private:
    SweepResult SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const override {
        return SweepSphereTriangle(path, m_fRadius, triangle);
    }

    float m_fRadius;
};

// A capsule around the placed centre, whose direction comes from the orientation matrix and not
// from the frame.
class CCollCapsule : public CPlacedVolume, public virtual ICollCapsule {
public:
    CCollCapsule(Workspace workspace, const CVector3& centre, float radius, float length)
        : CPlacedVolume(std::move(workspace), kDebugGrey, centre), m_fRadius(radius), m_fLength(length) {}

    VolumeType GetType() const override { return kVolumeCapsule; }
    // The radius without the length. A capsule of radius 1 and length 4 needs a sphere of 1 + 4 /
    // 2 = 3 to enclose it, which is why GetSweptBounds adds half the length itself.
    float GetBoundingRadius() const override { return m_fRadius; }
    void DrawDebug(IRenderUtilityMgr* drawing) const override;

    void SetLength(float length) override { m_fLength = length; }
    float GetLength() const override { return m_fLength; }
    // Borrowed: the matrix must stay valid while it is set. Null stands for identity.
    void SetOrientation(const CMatrix* orientation) override { m_orientation = orientation; }
    const CMatrix* GetOrientation() const override { return m_orientation; }

private:
    SweepResult SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const override;

    float m_fRadius;
    float m_fLength;
    const CMatrix* m_orientation = nullptr;
};

// A segment whose start serves as the previous position and whose end serves as the current one,
// so the sweep code sees a point that moves along it. Both ends go through the same live frame; no
// earlier matrix is stored, and UpdateTransform stays the empty one of the base class.
class CCollLine : public CCollisionVolume, public virtual ICollLine {
public:
    CCollLine(Workspace workspace, const CVector3& start, const CVector3& end)
        : CCollisionVolume(std::move(workspace), kDebugGrey) {
        // Goes through the setters so that the kit query receives the same ends as the vectors.
        SetStart(start);
        SetEnd(end);
    }

    VolumeBounds UpdateBounds() override { return VolumeSphereBounds{}; }
    VolumeType GetType() const override { return kVolumeLine; }
    // The position is the end of the line, not its middle, so a sphere around it must span the
    // whole length to hold the start: (0, 0, 0) to (3, 4, 0) gives 5.
    float GetBoundingRadius() const override { return m_vStart.Distance(m_vEnd); }
    CVector3 GetPosition() const override { return Placed(m_vEnd); }
    CVector3 GetPrevPosition() const override { return Placed(m_vStart); }
    CVector3 GetLocalCentre() const override { return Lerp(m_vStart, m_vEnd, 0.5f); }
    // With no stored matrix to refresh, setting a frame and attaching one come to the same.
    void SetFrame(const CMatrix* frame) override { m_frame = frame; }
    void AttachFrame(const CMatrix* frame) override { m_frame = frame; }
    void DrawDebug(IRenderUtilityMgr* drawing) const override;
    /// Calls nothing virtual of its own: the game casts many rays.
    OrmoPtr<ICollData> CollideWithWorldTriangles(const kit::CWorld& world,
                                                 std::vector<kit::TriangleHit>& found) const override;

    // Each end is stored twice, in the vector for the sweep and in the query for the kit. Were
    // only one written, the kit would search along another line than the one that is swept.
    void SetStart(const CVector3& start) override {
        m_vStart = start;
        GetKitLine().start = ToKit(start);
    }
    const CVector3& GetStart() const override { return m_vStart; }
    void SetEnd(const CVector3& end) override {
        m_vEnd = end;
        GetKitLine().end = ToKit(end);
    }
    const CVector3& GetEnd() const override { return m_vEnd; }

private:
    SweepResult SweepTriangle(const CTSegment& path, const CTTriangle& triangle) const override;
    void OnNearestSurface(const kit::CMaterial* surface) const override;
    CVector3 Placed(const CVector3& point) const { return m_frame ? Transformed(point, *m_frame) : point; }
    /// The world's triangles that the kit finds along the line; returns the line where its frame puts it.
    CTSegment FindWorldTriangles(const kit::CWorld& world, std::vector<kit::TriangleHit>& found) const;
    // The result is dereferenced unchecked, so m_unplacedQuery must go on holding a kit::Line, as
    // its initialiser makes it.
    kit::Line& GetKitLine() { return *std::get_if<kit::Line>(&m_unplacedQuery); }

    CVector3 m_vStart;
    CVector3 m_vEnd;
    /// The kit's query of the ends where no frame moves them, kept as the setters store them. A query made of the ends
    /// when the line is cast would read them back in other pieces than they were just stored in, and wait for the
    /// stores to go.
    kit::Query m_unplacedQuery = kit::Line{};
    const CMatrix* m_frame = nullptr;
};

// A rectangle around the placed centre, facing along its normal. Normal and corners are kept local
// and turned by the orientation when world values are asked for. It does not override
// SweepTriangle, so a sweep of it against a triangle gives no contact.
class CCollPlane : public CPlacedVolume, public virtual ICollPlane {
public:
    CCollPlane(Workspace workspace, const CVector3& centre, const CVector3& normal, float width, float height)
        : CPlacedVolume(std::move(workspace), kDebugBlue, centre),
          m_vNormal(normal),
          m_vHalfSize(width / 2, height / 2, 0) {}

    VolumeType GetType() const override { return kVolumePlane; }
    float GetBoundingRadius() const override { return m_vHalfSize.Length(); }
    void DrawDebug(IRenderUtilityMgr* drawing) const override;

    CVector3 GetLocalCorner(int corner) const override;
    CVector3 GetWorldCorner(int corner) const override;
    const CVector3& GetHalfSize() const override { return m_vHalfSize; }
    void SetNormal(const CVector3& normal) override { m_vNormal = normal; }
    const CVector3& GetNormal() const override { return m_vNormal; }
    CVector3 GetWorldNormal() const override;
    void SetHeight(float height) override { m_vHalfSize.y = height / 2; }
    float GetHeight() const override { return 2 * m_vHalfSize.y; }
    void SetWidth(float width) override { m_vHalfSize.x = width / 2; }
    float GetWidth() const override { return 2 * m_vHalfSize.x; }
    void SetOrientation(const CMatrix* orientation) override { m_orientation = orientation; }

private:
    CVector3 m_vNormal;
    // Half the width in x, half the height in y and zero in z, so its length is the distance from
    // the centre to a corner: 6 by 8 gives (3, 4, 0) and a radius of 5.
    CVector3 m_vHalfSize;
    const CMatrix* m_orientation = nullptr;
};

}  // namespace ormo
