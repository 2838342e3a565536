/// A level: one world section, and the clumps, billboards, lights, atomics and cameras that live in it.
/// Render draws the section and everything added to it, for a camera that has been added too.
#pragma once

#include <string_view>

#include "engine/core/math/vector.h"
#include "engine/render/core/render_element.h"

namespace kit {
class CAtomic;
class CWorld;
}  // namespace kit

namespace ormo {

class IAtomic;
class IBox;
class IBsp;
class ICamera;
struct ScreenPoint;

/// The world's draw mode. Any other value splits the depth range: the world is drawn in the far part, and what follows
/// it in the near part, over a cleared depth buffer. The split leaves the camera's far plane shortened.
enum WorldLod : int32_t {
    kWorldLodNormal = 0,
    kWorldLodHidden = 220,
};

class IWorld : public virtual IRenderElement {
public:
    /// Makes a new empty fallback section of that extent, for the next SetBsp(null). The box is kept.
    [[nodiscard]] virtual bool SetBounds(IBox* box) = 0;
    /// The kept box, set to the extent of the current section.
    virtual OrmoPtr<IBox> GetBounds() = 0;
    /// Moves every element into the new section; null is the fallback. Ignored while the sectors are released.
    virtual void SetBsp(IBsp* section) = 0;
    /// Borrowed: the world holds the section until the next SetBsp, so a query may use it without counting it.
    virtual IBsp* GetBsp() const = 0;
    /// Where the world keeps its section's kit world (null before it has a section). The place stays the world's own
    /// while it lives, and what it holds follows SetBsp, so a query that runs often may read it there instead of
    /// asking the section each time.
    virtual const kit::CWorld* const* GetKitWorldSlot() const = 0;
    /// Only stored.
    virtual void SetUserValue(int32_t value) = 0;
    virtual int32_t GetUserValue() const = 0;

    /// See WorldLod.
    virtual void SetLOD(int32_t lod) = 0;
    virtual int32_t GetLOD() const = 0;
    /// Where the far part of a split begins and where the near part ends, as shares of the camera's range.
    virtual void SetNearMidClipPercent(float share) = 0;
    virtual float GetNearMidClipPercent() const = 0;
    virtual void SetFarMidClipPercent(float share) = 0;
    virtual float GetFarMidClipPercent() const = 0;
    /// Where the fog starts; it is complete at the camera's far plane. No fog unless above 0.
    virtual void SetFogDistance(float distance) = 0;
    virtual float GetFogDistance() const = 0;
    virtual void SetFogDensity(float density) = 0;
    virtual float GetFogDensity() const = 0;
    virtual void SetFogR(uint8_t red) = 0;
    virtual uint8_t GetFogR() const = 0;
    virtual void SetFogG(uint8_t green) = 0;
    virtual uint8_t GetFogG() const = 0;
    virtual void SetFogB(uint8_t blue) = 0;
    virtual uint8_t GetFogB() const = 0;

    /// Frees the device's copy of the section, and makes it again. False when nothing was released.
    virtual void ReleaseSectorInstances() = 0;
    [[nodiscard]] virtual bool RebuildSectorInstances() = 0;

    /// Takes and holds a clump, billboard, light or atomic, and ignores anything else. Both always answer true.
    [[nodiscard]] virtual bool AddElement(IObject* element) = 0;
    [[nodiscard]] virtual bool RemoveElement(IObject* element) = 0;
    virtual void RemoveAllElements() = 0;
    /// The atomic, of an element, that wraps `atomic`.
    virtual OrmoPtr<IAtomic> FindElement(const kit::CAtomic* atomic) const = 0;
    [[nodiscard]] virtual bool AddCamera(ICamera* camera) = 0;
    /// Always answers false.
    [[nodiscard]] virtual bool RemoveCamera(ICamera* camera) = 0;

    /// The nearest atomic of an element that the line meets.
    virtual OrmoPtr<IAtomic> PickAtomic(const CVector3& start, const CVector3& end) const = 0;
    virtual OrmoPtr<IAtomic> PickAtPixel(const ScreenPoint& pixel, ICamera* camera) const = 0;

    /// Switch lights off and on without letting go of them. `type` is a LightType.
    virtual void DetachLights() = 0;
    virtual void AttachLights() = 0;
    virtual void DetachLightsOfType(int32_t type) = 0;
    virtual void AttachLightsOfType(int32_t type) = 0;

    /// Every clump that uses a texture of exactly that name. Either way its atomics then take part in collision tests.
    virtual void HideClumpsWithTexture(std::string_view name) = 0;
    virtual void ShowClumpsWithTexture(std::string_view name) = 0;
    /// Takes the atomics of every clump out of collision tests.
    virtual void ClearClumpCollisionFlags() = 0;
};

}  // namespace ormo
