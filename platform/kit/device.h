// What the kit's objects ask of whatever turns them into pixels. Callers of the kit only make a device and set it.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/kit/immediate.h"
#include "platform/kit/types.h"

namespace kit {

class CCamera;
class CGeometry;
class CLight;
class CRaster;
struct Surface;
struct WorldSector;

struct DeviceInfo {
    std::string vendor;
    std::string renderer;
    std::string version;
    int maxTextureSize = 0;  ///< Pixels.
};

/// One atomic's geometry, ready to draw.
struct MeshDraw {
    const CGeometry& geometry;
    const Surface& surface;
    Matrix toWorld;
    Sphere worldBounds;
    /// In place of the geometry's own, when skinning or morphing has moved them.
    std::span<const Vec3> positions;
    std::span<const Vec3> normals;
};

/// Separate lines or triangles.
struct ImmediateDraw {
    std::span<const Vertex3D> vertices;
    std::span<const uint16_t> indices;
    bool lines = false;
    bool screenSpace = false;  ///< Positions are x and y in pixels and a screen depth; otherwise in the world.
    bool hasAlpha = false;
};

enum class SectorPass { kOpaque, kTranslucent };

/// When the window must show a presented picture.
enum class PresentShown {
    kAtOnce,  ///< before `Present` returns
    /// By the device's next call that draws, clears, copies, reads back or presents, or by `ShowPresented`. A renderer
    /// whose threads draw what it is sent then goes on drawing the picture while the caller works, where showing it
    /// at once would wait for them. For a frame that the next follows without a wait.
    kByNextDraw,
};

/// Main thread only. The drawing calls read the render states and need a view.
class IDevice {
public:
    virtual ~IDevice() = default;

    virtual const DeviceInfo& GetInfo() const = 0;

    /// Directs drawing at a camera's rasters, as it sees now. False when they cannot be drawn into.
    [[nodiscard]] virtual bool BeginView(const CCamera& camera) = 0;
    virtual void EndView() = 0;
    [[nodiscard]] virtual bool Clear(const CCamera& camera, Color color, uint32_t flags) = 0;
    /// Inside a view, or waiting for the retrace, the window shows the picture at once.
    [[nodiscard]] virtual bool Present(const CRaster& target, bool waitForRetrace, PresentShown shown) = 0;
    /// Shows a picture that was presented `kByNextDraw` and is still held back; otherwise nothing.
    virtual void ShowPresented() = 0;
    /// Whether a picture presented `kByNextDraw` is still held back.
    [[nodiscard]] virtual bool HoldsPresented() const = 0;
    /// Shows a held picture once the renderer has drawn it, waiting for that at most `nanoseconds`; past them it stays
    /// held. False when it still is.
    [[nodiscard]] virtual bool ShowPresentedWhenDrawn(uint64_t nanoseconds) = 0;
    /// Names the root raster that the window shows. While the window's picture is exactly its size, drawing into it
    /// goes straight into the window, with the window's own depth buffer in place of any depth raster, and presenting
    /// it costs no drawing; otherwise it is drawn offscreen and presenting copies it. Either way it reads back what
    /// was drawn until it is presented; after that, what a window that is drawn into keeps is up to the window (an
    /// offscreen one keeps it).
    virtual void ShowInWindow(std::shared_ptr<const CRaster> frame) = 0;
    /// Waits until everything asked for so far has been drawn.
    virtual void Finish() = 0;

    virtual void DrawMesh(const MeshDraw& mesh, std::span<CLight* const> lights) = 0;
    /// `sectors` run from near to far.
    virtual void DrawSectors(std::span<const WorldSector* const> sectors, SectorPass pass,
                             std::span<CLight* const> lights) = 0;
    virtual void DrawImmediate(const ImmediateDraw& draw) = 0;

    virtual void Upload(const CGeometry& geometry) = 0;
    /// Brings the device's copy of a root raster up to date with its bytes.
    virtual void Upload(const CRaster& raster) = 0;
    /// Overwrites `bytes`, laid out as the root raster `target`, when something has been drawn into it.
    virtual void ReadBack(const CRaster& target, std::span<uint8_t> bytes) = 0;
    [[nodiscard]] virtual bool Copy(const CRaster& source, const CRaster& destination, bool smooth) = 0;
};

/// Replaces the device, ending every camera update. Null leaves the kit without one.
void SetDevice(std::unique_ptr<IDevice> device);
/// Null while there is none.
IDevice* GetDevice();

}  // namespace kit
