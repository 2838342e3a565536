// The smallest thing that is drawn: one geometry at one frame.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "platform/kit/material.h"
#include "platform/kit/world_member.h"

namespace kit {

class CAtomic;
class CCamera;
class CClump;
class CGeometry;
class CHierarchy;

enum AtomicFlags : uint32_t { kAtomicCollisionTest = 0x01, kAtomicRender = 0x04 };

/// Something that an atomic carries and draws after its geometry, such as particle emitters. It may reach anywhere,
/// so an atomic that has one is never culled.
class IAtomicAttachment {
public:
    virtual ~IAtomicAttachment() = default;

    /// The copy that a clone of the atomic gets.
    virtual std::shared_ptr<IAtomicAttachment> Clone() const = 0;
    virtual void Draw(CAtomic& atomic) = 0;
};

/// The positions and normals drawn lie `weight` of the way from one morph target to another.
struct MorphBlend {
    int startTarget = 0;
    int endTarget = 0;
    float weight = 0.0f;
};

/// Other geometries to draw in place of the atomic's own.
struct LevelsOfDetail {
    static constexpr int kCount = 10;
    static constexpr float kNotSet = -1.0f;

    /// An empty level falls back to the next finer one, and at last to the atomic's own geometry.
    std::array<std::shared_ptr<CGeometry>, kCount> geometries;
    /// Picks the level at each draw. Without it the level is the depth along the camera's view times `scale`, or,
    /// while that is not set, the depth as a share of the camera's range (`CCamera::SetLodRange`).
    std::function<int(const CAtomic&)> selector;
    float scale = kNotSet;
    float range = kNotSet;  ///< Kept for files.
};

class CAtomic : public CWorldMember {
public:
    using DrawCallback = std::function<void(CAtomic&)>;

    CAtomic() = default;
    CAtomic(std::shared_ptr<CGeometry> geometry, std::shared_ptr<CFrame> frame);
    ~CAtomic();

    /// Shares the geometries, the frame and the hierarchy and copies the attachment. It has no callback and no
    /// level selector, and is in no clump or world.
    std::shared_ptr<CAtomic> Clone() const;

    const std::shared_ptr<CGeometry>& GetGeometry() const { return m_geometry; }
    void SetGeometry(std::shared_ptr<CGeometry> geometry) { m_geometry = std::move(geometry); }
    /// Null while in none.
    CClump* GetClump() const { return m_clump; }

    /// A set of `AtomicFlags`; both at first.
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    void SetFlag(AtomicFlags flag, bool on) { m_flags = on ? m_flags | flag : m_flags & ~flag; }

    /// In the atomic's own space, with the morph blend applied; empty without a geometry.
    Sphere GetBoundingSphere() const;
    Sphere GetWorldBoundingSphere() const { return TransformSphere(GetBoundingSphere(), GetWorldMatrix()); }

    /// The skeleton that moves the geometry's skin. Without one the geometry is drawn as it is stored.
    const std::shared_ptr<CHierarchy>& GetHierarchy() const { return m_hierarchy; }
    void SetHierarchy(std::shared_ptr<CHierarchy> hierarchy) { m_hierarchy = std::move(hierarchy); }

    const std::shared_ptr<IAtomicAttachment>& GetAttachment() const { return m_attachment; }
    void SetAttachment(std::shared_ptr<IAtomicAttachment> attachment) { m_attachment = std::move(attachment); }

    /// Null while the atomic has none.
    const LevelsOfDetail* GetLods() const { return m_lods.get(); }
    /// Adds them when the atomic has none.
    LevelsOfDetail& EditLods();
    void RemoveLods() { m_lods.reset(); }
    /// The geometry that `Draw` would use with the current camera; may be null.
    const CGeometry* SelectGeometry() const;

    /// Replaces what `Render` does; an empty callback restores `Draw`.
    void SetDrawCallback(DrawCallback callback) { m_callback = std::move(callback); }
    [[nodiscard]] bool HasDrawCallback() const { return bool(m_callback); }
    /// True when the render flag is set and the current camera may see the atomic.
    [[nodiscard]] bool IsVisible() const;
    /// True when some part of it is blended, and so should be drawn after what is opaque.
    [[nodiscard]] bool IsTranslucent() const;
    /// Runs the draw callback, whatever the flags. Clumps and worlds call it for their visible atomics.
    void Render();
    /// The default drawing, with the current camera and the lights of that camera's world.
    void Draw();

    Surface surface;
    MorphBlend morph;

private:
    friend class CClump;

    [[nodiscard]] bool IsSkinned(const CGeometry& geometry) const;
    void DrawGeometry(const CGeometry& geometry, const CCamera& camera) const;

    std::shared_ptr<CGeometry> m_geometry;
    std::shared_ptr<CHierarchy> m_hierarchy;
    std::shared_ptr<IAtomicAttachment> m_attachment;
    std::unique_ptr<LevelsOfDetail> m_lods;
    DrawCallback m_callback;
    CClump* m_clump = nullptr;
    uint32_t m_flags = kAtomicCollisionTest | kAtomicRender;
};

}  // namespace kit
