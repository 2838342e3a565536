/// The projected shadow of a clump. Call `Init` before anything but the setters.
///
/// The shadow is drawn only over the part of the texture that the caster's silhouette can darken: each receiving
/// triangle is cut to that box of texture coordinates on the CPU, so that no pixel is shaded where the texture would
/// leave it as it was.
#pragma once

#include <memory>
#include <optional>
#include <span>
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

/// A rectangle of a texture's coordinates; (0, 0) to (1, 1) is the whole texture. Empty while `low` passes `high`.
struct TextureBox {
    kit::Vec2 low{0.0f};
    kit::Vec2 high{1.0f};
};

/// Appends to `out` the triangles that cover the part of `triangle` whose texture coordinates lie in `box`: the
/// triangle itself when it lies wholly inside, none when it lies outside. The corners that a cut adds lie on the
/// triangle's edges, with the position and texture coordinates of that point of the edge, and the colour of the
/// corner inside; a shared edge is cut at the same point from either side, so neighbours leave no crack.
void ClipToTextureBox(std::span<const kit::Vertex3D, 3> triangle, const TextureBox& box,
                      std::vector<kit::Vertex3D>& out);

class CShadowTexture : public virtual IShadowTexture {
public:
    ~CShadowTexture() override;

    /// Holds both. False without either, or when the texture can't be made.
    [[nodiscard]] bool Init(IClump* clump, IWorld* world);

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
    /// From the world to the texture's (u, v), with the depth along the light as the third coordinate.
    kit::Matrix GetTextureMatrix() const;
    /// The box of the texture that the caster's silhouette can darken, as the camera sees the caster now: around its
    /// vertices, grown by what the filter reads beside them. The whole texture for a caster whose drawing is not
    /// its geometries'.
    TextureBox MeasureSilhouette();
    /// Draws over the texels of the silhouette's box: the background, or, with `invert`, the inverse of what they hold.
    void CoverSilhouetteBox(bool invert) const;
    /// What darkens a corner of a face that meets the light at `facing` (the cosine), at `depth` along the light as
    /// the texture matrix measures it.
    kit::Color GetShade(float facing, float depth) const;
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
    TextureBox m_silhouette;   // of what the texture holds
    bool m_drawn = false;      // the texture holds a silhouette
    bool m_seen = false;       // by a camera, since the last drawing
    bool m_requested = false;  // waits in the list of silhouettes to redraw

    // Reused from frame to frame.
    std::vector<kit::TriangleHit> m_triangles;
    std::vector<kit::Vertex3D> m_vertices;
    std::vector<kit::Matrix> m_bones;
};

}  // namespace ormo
