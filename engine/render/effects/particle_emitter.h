/// The scene element that steers the kit's emitters in one model.
#pragma once

#include <vector>

#include "engine/render/effects/iparticle_emitter.h"
#include "platform/kit/render_state.h"

namespace kit {
class CEmitter;
}  // namespace kit

namespace ormo {

class CParticleEmitter : public CSceneElement, public virtual IParticleEmitter {
public:
    [[nodiscard]] bool Init(uint32_t flags);

    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;
    void Render(ICamera* camera) override;

    [[nodiscard]] bool Load(IDff* definition) override;
    OrmoPtr<IDff> GetDff() const override;
    OrmoPtr<IClump> GetClump() const override { return m_clump; }
    OrmoPtr<IFrame> GetFrame() const override;
    OrmoPtr<IAtomicSeq> GetAtomics() const override;
    OrmoPtr<IBox> GetBoundingBox() override;
    void SetFlags(uint32_t flags) override { m_uFlags = flags; }
    uint32_t GetFlags() const override { return m_uFlags; }
    void SetShown(bool shown) override { m_bShown = shown; }
    [[nodiscard]] bool IsShown() const override { return m_bShown; }
    void SetSrcBlendFunc(uint32_t code) override;
    uint32_t GetSrcBlendFunc() const override { return m_uSrcBlend; }
    void SetDstBlendFunc(uint32_t code) override;
    uint32_t GetDstBlendFunc() const override { return m_uDstBlend; }
    void SetEmitting(bool emitting) override;
    void ResetTime() override;
    void SetStartColor(kit::Color color) override;
    void SetEndColor(kit::Color color) override;
    void SetMotionVector(const CVector3& motion) override;

protected:
    ~CParticleEmitter() override;

private:
    /// One of the kit's emitters, which its atomic keeps alive.
    struct Source {
        std::shared_ptr<kit::CAtomic> atomic;
        kit::CEmitter* emitter;
        bool firstOfAtomic;
    };

    void FindSources();
    kit::CEmitter* GetFirstEmitter() const;
    void UpdateSources(float seconds);
    void ApplyBlend();

    OrmoPtr<IClump> m_clump;
    std::vector<Source> m_sources;  ///< Empty exactly while there is no clump.
    OrmoPtr<IBox> m_box;
    uint32_t m_uFlags = 0;
    uint32_t m_uAdvances = 0;  ///< Since the last stop.
    uint32_t m_uSrcBlend = static_cast<uint32_t>(kit::Blend::kSourceAlpha);
    uint32_t m_uDstBlend = static_cast<uint32_t>(kit::Blend::kInverseSourceAlpha);
    bool m_bOriented = false;  ///< The flag as it was at the load.
    bool m_bShown = true;
    bool m_bBlendDirty = false;
};

}  // namespace ormo
