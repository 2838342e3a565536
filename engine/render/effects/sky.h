/// The sky, drawn in a camera update of its own.
#pragma once

#include "engine/render/effects/isky.h"
#include "engine/render/model/clump_bounds.h"

namespace ormo {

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
    void DrawModel();

    OrmoPtr<IDff> m_model;
    OrmoPtr<IFrame> m_frame;
    OrmoPtr<IAtomicSeq> m_atomics;
    CClumpBounds m_bounds;
    float m_fNearClip = 0.1f;
    float m_fFarClip = 100.0f;
};

}  // namespace ormo
