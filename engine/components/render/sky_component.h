/*
 * Declares the sky component, which answers the scene's render and update calls through one sky
 * object and remembers the path of its graphic.
 */
#pragma once

#include "engine/components/render/isky_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class CSkyComponent : public CComponentImpl<CSkyComponent, ISkyComponent> {
public:
    CSkyComponent();
    static void DeclareProperties(CPropertyDeclarer<CSkyComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<IFrame> GetFrame() override;
    OrmoPtr<IBox> GetBoundingBox(uint32_t mode) override;
    [[nodiscard]] bool ContainsObject(uint32_t identity) override;
    void Render(ICamera* camera) override;
    void Update(float seconds) override;

    void LoadSkyGraphic(std::string_view path) override;
    const std::string& GetResourcePath() const override { return m_strResourcePath; }
    OrmoPtr<ISky> GetSky() const override { return m_sky; }
    void SetNearClip(float distance) override;
    float GetNearClip() const override;
    void SetFarClip(float distance) override;
    float GetFarClip() const override;

private:
    // The path last asked for, even if its load failed.
    std::string m_strResourcePath;
    // Set once by the constructor and not replaced later; a new graphic changes the model inside
    // it, so pointers from GetSky keep referring to the component's sky.
    OrmoPtr<ISky> m_sky;
};

}  // namespace ormo
