/// The projected shadow of a clump. Call `Init` before anything but the setters.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/model/ishadow_texture.h"
#include "platform/kit/immediate.h"
#include "platform/kit/query/queries.h"

namespace kit {
class CCamera;
}

namespace ormo {

class IClump;
class IWorld;

class CShadowTexture : public virtual IShadowTexture {
public:
    ~CShadowTexture() override;

    /// Holds both. False without either, or when the texture can't be made.
    bool Init(IClump* clump, IWorld* world);

    void SetRasterSize(int32_t size) override { m_nRasterSize = size; }
    int32_t GetRasterSize() const override { return m_nRasterSize; }
    void SetOpacity(float opacity) override { m_fOpacity = opacity; }
    float GetOpacity() const override { return m_fOpacity; }
    void SetDepth(float depth) override { m_fDepth = depth; }
    float GetDepth() const override { return m_fDepth; }
    void SetLightDirection(const CVector3& direction) override { m_vLightDirection = direction; }
    const CVector3& GetLightDirection() const override { return m_vLightDirection; }
    void SetUp(const CVector3& up) override { m_vUp = up; }
    const CVector3& GetUp() const override { return m_vUp; }
    void DrawBounds() override;
    void Update() override;
    void Render() override;

    /// Redraws the silhouettes asked for by `Update`. A camera calls it before it begins its frame, so that the
    /// drawing falls in the frame's drawing, not in the simulation step that moved the caster.
    static void RedrawRequested();

private:
    /// Draws the silhouette now, unless it has been drawn and no camera has seen the shadow since.
    void Redraw();
    /// The caster's bounding sphere; none while it has no model, or one of no size.
    std::optional<kit::Sphere> GetCasterSphere() const;
    void PlaceCamera(const kit::Vec3& casterCentre);
    void InvertRaster() const;
    void ProjectOntoTriangles();

    OrmoPtr<IClump> m_clump;
    OrmoPtr<IWorld> m_world;
    std::shared_ptr<kit::CCamera> m_camera;
    int32_t m_nRasterSize = 128;
    float m_fOpacity = 0.2f;
    float m_fDepth = 800.0f;
    CVector3 m_vLightDirection = -kAxisY;
    CVector3 m_vUp = kAxisZ;
    kit::Box m_sweptBounds;
    bool m_drawn = false;      // the texture holds a silhouette
    bool m_seen = false;       // by a camera, since the last drawing
    bool m_requested = false;  // waits in the list of silhouettes to redraw

    // Reused from frame to frame.
    std::vector<kit::TriangleHit> m_triangles;
    std::vector<kit::Vertex3D> m_vertices;
};

}  // namespace ormo
