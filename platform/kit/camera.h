// A view of the scene and the rasters that it is drawn into.
#pragma once

#include <array>
#include <memory>

#include "platform/kit/device.h"
#include "platform/kit/world_member.h"

namespace kit {

class CRaster;

/// The numbers are those of asset files.
enum class Projection : int32_t { kPerspective = 1, kParallel = 2 };

enum ClearFlags : uint32_t { kClearColor = 0x01, kClearDepth = 0x02 };

/// What a camera sees, apart from where it stands.
struct Lens {
    /// Half the width and height of the view: at distance 1 in perspective, in world units when parallel.
    Vec2 viewWindow{1.0f};
    /// Shears the view: its axis starts this far along the right and up rows and meets the at row at distance 1.
    Vec2 viewOffset{0.0f};
    float nearClip = 0.05f;
    float farClip = 10.0f;
    float fogDistance = 5.0f;
    Projection projection = Projection::kPerspective;
};

/// The space between a camera's six clip planes.
class CFrustum {
public:
    CFrustum() = default;
    explicit CFrustum(const Matrix& worldToClip);

    /// False only for what lies wholly outside.
    [[nodiscard]] bool Touches(const Sphere& sphere) const;
    [[nodiscard]] bool Touches(const Box& box) const;

private:
    std::array<Vec4, 6> m_planes{};  // unit normals, pointing inwards
};

/// Looks along its frame's at row, with the up row towards the top of the picture and the right row towards its LEFT.
/// Drawing happens between `BeginUpdate` and `EndUpdate` and uses the lens and the place as they were at the begin.
class CCamera : public CWorldMember {
public:
    CCamera() = default;
    ~CCamera();

    /// The same lens on the same frame, without rasters and in no world.
    std::shared_ptr<CCamera> Clone() const;

    /// The camera whose update is in progress, or null.
    static CCamera* GetCurrent();

    /// Makes this the current camera; the picture drawn so far is kept. False without a device or a target raster.
    /// Updates nest: ending this one resumes the one that it interrupted.
    bool BeginUpdate();
    /// False when the camera is not in an update.
    bool EndUpdate();
    /// Clears the camera's own part of its rasters, in or outside an update. `flags` is a set of `ClearFlags`.
    bool Clear(Color color, uint32_t flags);
    /// Shows the whole of the raster that the camera draws into, or into part of, in the window.
    [[nodiscard]] bool Present(bool waitForRetrace, PresentShown shown);

    /// From the world to the view, where z is the depth and the picture spans 0 to 1 from its top-left corner: in x
    /// and y when parallel, in x / z and y / z in perspective.
    Matrix GetViewMatrix() const;
    /// From the world to homogeneous clip space, with y = -1 at the top of the picture.
    Matrix GetClipMatrix() const;
    /// How far a point of the world lies ahead of the camera, along its at row.
    float GetDepthOf(const Vec3& point) const;
    /// As of the last `BeginUpdate`.
    const CFrustum& GetFrustum() const { return m_frustum; }
    /// The line from the near to the far plane through a point of the camera's raster, in pixels from its top left.
    Line GetPixelRay(const Vec2& pixel) const;

    /// The depth over which atomics with neither a selector nor a scale run through their levels of detail.
    /// False when it is not positive.
    [[nodiscard]] static bool SetLodRange(float range);
    static float GetLodRange();

    Lens lens;
    std::shared_ptr<CRaster> raster;       ///< A camera or camera-texture raster, or a view of one.
    std::shared_ptr<CRaster> depthRaster;  ///< Without one nothing is depth-tested.

private:
    CFrustum m_frustum;
    bool m_updating = false;
};

}  // namespace kit
