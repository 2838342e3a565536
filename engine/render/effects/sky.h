/// The sky, drawn in a camera update of its own, and cut off each frame below where the ground hides it.
#pragma once

#include <optional>

#include "engine/render/effects/isky.h"
#include "engine/render/model/clump_bounds.h"
#include "platform/kit/types.h"

namespace ormo {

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
    [[nodiscard]] bool Init();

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
    void DrawModel(const std::optional<kit::Vec4>& cut);

    OrmoPtr<IDff> m_model;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IAtomicSeq> m_atomics;
    CClumpBounds m_bounds;
    float m_fRadius = 0;  ///< Of the ball round the model's origin that holds it, in its own units.
    float m_fNearClip = 0.1f;
    float m_fFarClip = 100.0f;
};

}  // namespace ormo
