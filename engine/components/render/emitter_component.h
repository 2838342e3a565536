/*
 * Gives a game object a particle effect that is loaded from a path, kept in m_emitter and reached
 * through the setters and getters here. Time arrives through Update and messages through OnEvent,
 * while m_bHeld keeps a stop made for height apart from other stops.
 */
#pragma once

#include "engine/components/render/iemitter_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class CEmitterComponent : public CComponentImpl<CEmitterComponent, IEmitterComponent>, public virtual IEventReceiver {
public:
    CEmitterComponent();
    static void DeclareProperties(CPropertyDeclarer<CEmitterComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<IFrame> GetFrame() override;
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) override;
    [[nodiscard]] bool ContainsObject(uint32_t identity) override;
    void Render(ICamera* camera) override;
    void Update(float seconds) override;
    int32_t OnEvent(const Event& event) override;

    void LoadEmitter(std::string_view path) override;
    // Refers to the member itself, so copy the string if it has to outlast the component or a
    // later load.
    const std::string& GetResourcePath() const override { return m_strResourcePath; }
    OrmoPtr<IParticleEmitter> GetEmitter() const override { return m_emitter; }
    /// The effect's model, if it has one, is its owner's.
    [[nodiscard]] bool ShowsModel() const override { return true; }
    OrmoPtr<IClump> GetShownModel() const override;
    // Just stores the limit; this call by itself does not stop a running effect.
    void SetMaxHeight(float height) override { m_fMaxHeight = height; }
    float GetMaxHeight() const override { return m_fMaxHeight; }
    void SetFlags(uint32_t flags) override;
    uint32_t GetFlags() const override;
    void SetOrientToDirection(bool orient) override;
    [[nodiscard]] bool GetOrientToDirection() const override;
    void SetSrcBlendFunc(uint32_t code) override;
    uint32_t GetSrcBlendFunc() const override;
    void SetDstBlendFunc(uint32_t code) override;
    uint32_t GetDstBlendFunc() const override;
    void Play() override;
    void Stop() override;
    [[nodiscard]] bool IsRunning() const override;

protected:
    // Protected, so outside code can neither delete the component nor create one on the stack.
    ~CEmitterComponent() override;

private:
    void RebuildEmitter(uint32_t flags);
    void SetShown(bool shown);
    void ApplyHeightLimit();
    void DrawEmissionBox();

    std::string m_strResourcePath;
    OrmoPtr<IParticleEmitter> m_emitter;
    // A frame at height 500 lies below this default, so its effect is not held.
    float m_fMaxHeight = 100000.0f;
    bool m_bShown = false;
    bool m_bHeld = false;  ///< Stopped for being too high.
    bool m_bDrawEmissionBox = false;
};

}  // namespace ormo
