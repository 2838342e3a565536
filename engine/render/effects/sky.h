/// The sky, drawn in a camera update of its own, and cut off each frame below where the ground hides it. Where the
/// world is drawn after it, it is drawn only in the rectangle round the strips of the view that the world leaves partly
/// uncovered, each down to its last such row, and without the faces that the world covers whole.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/render/effects/isky.h"
#include "engine/render/model/clump_bounds.h"
#include "platform/kit/geometry.h"
#include "platform/kit/types.h"

namespace kit {
class CAtomic;
class CCamera;
class COcclusionMap;
}  // namespace kit

namespace ormo {

class IWorld;

/// Where the sky can show below the horizon: past the far clip, where nothing is drawn, and past the edge of the
/// ground. In world units.
struct SkyOutlook {
    float eyeHeight = 0;   ///< Above the lowest ground, which is taken to lie flat and whole out to its edge.
    float groundEdge = 0;  ///< From under the eye to the nearest point of the ground's edge.
    float farClip = 0;
};

/// The deepest angle below the horizon, in radians, at which the sky can show: pi / 2 (straight down) where the eye
/// is not above the ground.
float FindDeepestSkyShown(const SkyOutlook& outlook);

class CSky : public CSceneElement, public virtual ISky {
public:
    bool Init();

    void Render(ICamera* camera) override;

    void SetDff(IDff* model) override;
    OrmoPtr<IDff> GetDff() const override { return m_model; }
    OrmoPtr<IFrame> GetFrame() const override { return m_frame; }
    OrmoPtr<IAtomicSeq> GetAtomics() const override { return m_atomics; }
    OrmoPtr<IBox> GetBoundingBox(uint32_t flags) override;
    void SetNearClip(float distance) override { m_fNearClip = distance; }
    float GetNearClip() const override { return m_fNearClip; }
    void SetFarClip(float distance) override { m_fFarClip = distance; }
    float GetFarClip() const override { return m_fFarClip; }

private:
    /// The plane below which the dome is hidden behind the ground this frame; none where it may show all round.
    std::optional<kit::Vec4> FindCut(ICamera& camera) const;
    /// From the bounds of the world: how far under the horizon the sky may show, in radians; none where it may show
    /// all round.
    static std::optional<float> FindDeepestShown(ICamera& camera, IWorld& world);
    /// What the world, which is drawn after the sky, covers in the camera's view; null where nothing may be taken as
    /// covered.
    static const kit::COcclusionMap* FindOcclusion(ICamera& camera);
    /// Only within `m_uncovered` when `onlyUncovered`.
    void DrawModel(const std::optional<kit::Vec4>& cut, bool onlyUncovered);
    /// Leaves out the faces of the model that `occlusion` covers whole, and puts back the rest.
    void LeaveOutCovered(const kit::COcclusionMap* occlusion);

    /// A geometry of the model with all its faces; those left out are drawn as points, which shade nothing.
    struct Shape {
        std::shared_ptr<kit::CGeometry> geometry;
        std::shared_ptr<kit::CAtomic> atomic;
        std::vector<kit::Triangle> whole;
    };

    OrmoPtr<IDff> m_model;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IAtomicSeq> m_atomics;
    std::vector<Shape> m_shapes;
    std::vector<kit::Triangle> m_shown;
    std::vector<kit::Rect> m_uncovered;
    CClumpBounds m_bounds;
    float m_fRadius = 0;  ///< Of the ball round the model's origin that holds it, in its own units.
    float m_fNearClip = 0.1f;
    float m_fFarClip = 100.0f;
};

}  // namespace ormo
