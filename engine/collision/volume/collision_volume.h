/// What the volumes have in common.
#pragma once

#include <memory>

#include "engine/collision/math/sphere.h"
#include "engine/render/collision/icollision_volume.h"
#include "engine/render/core/color.h"

namespace ormo {

class CCollisionWorkspace;

/// The settings and the tests. By default a volume takes neither a frame nor a centre.
class CCollisionVolume : public virtual ICollisionVolume {
public:
    using Workspace = std::shared_ptr<CCollisionWorkspace>;

    VolumeBounds UpdateBounds() override { return {}; }
    void SetLocalCentre(const CVector3&) override {}
    void SetFrame(const CMatrix*) override {}
    void AttachFrame(const CMatrix*) override {}
    void SetTransform(const CMatrix&) override {}
    void UpdateTransform() override {}

    void SetOwner(uint32_t giveMask) override { m_uiGiveMask = giveMask; }
    uint32_t GetOwner() const override { return m_uiGiveMask; }
    void SetMask(uint32_t receiveMask) override { m_uiReceiveMask = receiveMask; }
    uint32_t GetMask() const override { return m_uiReceiveMask; }
    void SetUserObject(IObject* object) override { m_userObject = object; }
    OrmoPtr<IObject> GetUserObject() const override { return m_userObject.Lock(); }
    void SetDebugColour(float red, float green, float blue, float alpha) override {
        m_debugColour = {red, green, blue, alpha};
    }
    void SetEnabled(bool enabled) override { m_bEnabled = enabled; }
    [[nodiscard]] bool IsEnabled() const override { return m_bEnabled; }

    [[nodiscard]] bool Test(const ICollisionVolume* other) const override;
    OrmoPtr<ICollData> Collide(const ICollisionVolume* other) const override;
    OrmoPtr<ICollData> CollideWithGeometry(const ICollisionVolume*) const override { return nullptr; }
    OrmoPtr<ICollData> CollideTriangles(const ICollTriangleSeq* triangles) const override;
    OrmoPtr<ICollData> CollideWithWorldTriangles(const kit::CWorld& world,
                                                 std::vector<kit::TriangleHit>& found) const override;

protected:
    static constexpr Color kDebugGrey{0.9f, 0.9f, 0.9f, 1};
    static constexpr Color kDebugBlue{0, 0, 1, 1};

    CCollisionVolume(Workspace workspace, const Color& debugColour)
        : m_workspace(std::move(workspace)), m_debugColour(debugColour) {}

    /// This shape, moving along `path`, against one triangle.
    virtual SweepResult SweepTriangle(const CTSegment& /*path*/, const CTTriangle&) const { return std::nullopt; }
    /// Tells the surface of the triangle that a successful test of triangles met first; null for one without.
    virtual void OnNearestSurface(const kit::CMaterial*) const {}

    /// Collide, except that an atomic's bounding sphere does not stand for its geometry.
    OrmoPtr<ICollData> CollideUnlessAtomic(const ICollisionVolume* other) const;

    CCollisionWorkspace& GetWorkspace() const { return *m_workspace; }
    const Color& GetDebugColour() const { return m_debugColour; }

private:
    /// SweepTriangle and OnNearestSurface, for the loop of the tests of triangles.
    auto SweepEach() const {
        return [this](const CTSegment& path, const CTTriangle& triangle) { return SweepTriangle(path, triangle); };
    }
    auto OnNearest() const {
        return [this](const kit::CMaterial* surface) { OnNearestSurface(surface); };
    }

    Workspace m_workspace;
    OrmoWeakPtr<IObject> m_userObject;
    uint32_t m_uiGiveMask = 0;
    uint32_t m_uiReceiveMask = ~0u;
    Color m_debugColour;
    bool m_bEnabled = true;
};

/// A shape around a local centre, which a frame matrix places now and a stored matrix placed before.
class CPlacedVolume : public CCollisionVolume {
public:
    CVector3 GetPosition() const override { return m_frame ? Transformed(m_vCentre, *m_frame) : m_vCentre; }
    CVector3 GetPrevPosition() const override { return m_frame ? Transformed(m_vCentre, m_mStored) : m_vCentre; }
    void SetLocalCentre(const CVector3& centre) override { m_vCentre = centre; }
    CVector3 GetLocalCentre() const override { return m_vCentre; }

    void SetFrame(const CMatrix* frame) override;
    void AttachFrame(const CMatrix* frame) override { m_frame = frame; }
    void SetTransform(const CMatrix& transform) override { m_mStored = transform; }
    void UpdateTransform() override;

protected:
    CPlacedVolume(Workspace workspace, const Color& debugColour, const CVector3& centre)
        : CCollisionVolume(std::move(workspace), debugColour), m_vCentre(centre) {}

private:
    CVector3 m_vCentre;
    const CMatrix* m_frame = nullptr;
    CMatrix m_mStored;
};

}  // namespace ormo
