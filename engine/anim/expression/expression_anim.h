/// One channel of a face, driven by an event stream.
#pragma once

#include "engine/render/animation/iexpression_anim.h"

namespace ormo {

class IEventManager;
class IEventStreamPlayback;
class IHierarchicalAnimationBlend;
class ITexture;

class CExpressionAnim : public CSceneElement, public virtual IExpressionAnim {
public:
    ~CExpressionAnim() override;

    /// False without an event manager.
    [[nodiscard]] bool Init(std::string_view name, IClump* clump);

    int32_t OnEvent(const Event& event) override;
    /// Reaches the stream only while the animation runs, and follows no sound.
    void SetLoopCount(uint32_t count) override;
    void Run() override;
    void Stop() override;
    void Advance(float seconds) override;

    void SetName(std::string_view name) override { SetWhileIdle(m_strName, name); }
    const std::string& GetName() const override { return m_strName; }
    OrmoPtr<IClump> GetClump() const override { return m_pClump; }
    void SetEventStream(IEventStream* stream) override;
    OrmoPtr<IEventStream> GetEventStream() const override { return m_pStream; }
    void SetTextureAnim(ITextureAnim* flipBook) override;
    OrmoPtr<ITextureAnim> GetTextureAnim() const override { return m_pFlipBook; }
    void SetPoseData(IAnimationData* poses) override;
    OrmoPtr<IAnimationData> GetPoseData() const override { return m_pPoseData; }
    void SetMaterialName(std::string_view name) override { SetWhileIdle(m_strMaterial, name); }
    const std::string& GetMaterialName() const override { return m_strMaterial; }
    void SetSound(ISceneElement* sound) override { SetWhileIdle(m_pSound, sound); }
    OrmoPtr<ISceneElement> GetSound() const override { return m_pSound; }
    void SetSyncTolerance(float seconds) override { SetWhileIdle(m_fSyncTolerance, seconds); }
    float GetSyncTolerance() const override { return m_fSyncTolerance; }
    void SetChannel(int32_t channel) override { SetWhileIdle(m_iChannel, channel); }
    int32_t GetChannel() const override { return m_iChannel; }

private:
    static constexpr int kNoPose = -1;

    struct PoseFade {
        int from = kNoPose;
        int to = kNoPose;
        float rate = 0;  ///< Weight per second.
    };

    template <class Member, class Value>
    void SetWhileIdle(Member& member, const Value& value) {
        if (!IsRunning()) member = value;
    }

    /// Makes what a run needs on the first run, and copies the stream when it is new; false when that fails.
    [[nodiscard]] bool PreparePlayback();
    /// False when the clump has no such material.
    [[nodiscard]] bool TakeOverMaterial();
    void StartPoses();
    int32_t ShowFrame(const Event& event);
    void StartFade(const Event& event);
    int ToPose(uint32_t id) const { return id < m_uPoseCount ? static_cast<int>(id) : kNoPose; }
    void AdvanceFade(float seconds);

    std::string m_strName;
    OrmoPtr<IEventStream> m_pStream;
    OrmoPtr<ITextureAnim> m_pFlipBook;
    std::string m_strMaterial;
    OrmoPtr<ISceneElement> m_pSound;
    int32_t m_iChannel = EXPR_CHANGE_TEXTURE;
    float m_fSyncTolerance = 0.033f;
    OrmoPtr<IAnimationData> m_pPoseData;
    OrmoPtr<IClump> m_pClump;
    OrmoPtr<IEventManager> m_pEvents;

    // Made for the first run and kept for the next, so that a face blinks without allocating.
    OrmoPtr<IEventReceiver> m_pReceiver;
    OrmoPtr<IEventStreamPlayback> m_pPlayback;
    OrmoPtr<IEventStream> m_pStreamCopy;
    OrmoPtr<IEventStream> m_pCopiedStream;  ///< What `m_pStreamCopy` copies.
    OrmoPtr<ITexture> m_pSavedTexture;      ///< The material's own texture, put back when a run stops.

    // While running.
    bool m_bMaterialTaken = false;
    OrmoPtr<IHierarchicalAnimationBlend> m_pPoseBlend;  ///< One stopped part for each pose.
    uint32_t m_uPoseCount = 0;
    PoseFade m_fade;
};

}  // namespace ormo
