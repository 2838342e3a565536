/// The "graphic" component and its states.
#pragma once

#include <vector>

#include "engine/components/render/igraphic_component.h"
#include "engine/render/core/render_element.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class IBillboard;
class IClump;
class IGeometryBucket;
class IWorld;

class CGraphicState : public virtual IGraphicState {
public:
    CGraphicState(IGraphicComponent* component, const CMatrix& transform, std::string_view name)
        : m_component(component), m_transform(transform), m_strName(name) {}

    void SetTransform(const CMatrix& transform) override;
    const CMatrix& GetTransform() const override { return m_transform; }
    void SetName(std::string_view name) override { m_strName = name; }
    const std::string& GetName() const override { return m_strName; }

private:
    OrmoWeakPtr<IGraphicComponent> m_component;
    CMatrix m_transform;
    std::string m_strName;
};

class CGraphicComponent : public CComponentImpl<CGraphicComponent, IGraphicComponent>, public virtual IEventReceiver {
public:
    static void DeclareProperties(CPropertyDeclarer<CGraphicComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    OrmoPtr<IComponent> CopyProperties(IGameObject* owner, bool detached) override;
    OrmoPtr<IFrame> GetFrame() override;
    OrmoPtr<IBox> GetBoundingBox(uint32_t flags) override;
    /// True for the atomics of the display object.
    [[nodiscard]] bool ContainsObject(uint32_t identity) override;
    void Render(ICamera* camera) override;
    void Update(float seconds) override;
    /// Only when the owner asks for it and the scene's world has a level loaded.
    void AddToWorld() override;
    void RemoveFromWorld() override;
    int32_t OnEvent(const Event& event) override;

    const std::string& GetResourcePath() const override { return m_strResourcePath; }
    int32_t GetRenderMethod() const override { return m_nRenderMethod; }
    int32_t GetLightingMethod() const override { return m_nLightingMethod; }
    OrmoPtr<ISceneElement> GetGraphic() const override { return m_graphic; }
    /// Drawn as a model, the component gives its owner's model.
    [[nodiscard]] bool ShowsModel() const override { return GetRenderMethod() == kRenderMethodModel; }
    OrmoPtr<IClump> GetShownModel() const override;
    uint32_t GetCurrentState() const override { return m_uCurrentState; }
    void SetOrientType(int32_t type) override { m_nOrientType = type; }
    int32_t GetOrientType() const override { return m_nOrientType; }
    kit::Color GetMaterialColor() const override { return m_color; }
    void LoadGraphic(std::string_view path) override;
    void SetRenderMethod(int32_t method) override;
    void SetLightingMethod(int32_t method) override;
    void SetGraphic(IObject* graphic) override;
    uint32_t GetStateCount() const override;
    OrmoPtr<IGraphicState> GetState(uint32_t index) const override;
    void SetCurrentState(uint32_t index) override;
    void SetSortAlphaAtomics(int32_t mode) override;
    int32_t GetSortAlphaAtomics() const override;
    void SetMaterialColor(kit::Color color) override;
    void SetOpacity(float opacity) override;
    float GetOpacity() const override;

protected:
    ~CGraphicComponent() override;

private:
    /// Takes the present display object out of the world and off the owner's frame, and hangs the new one there.
    void Show(OrmoPtr<IRenderElement> graphic);
    /// Shows a new, empty display object of the render method.
    void ShowNewGraphic();
    void ForgetResource();
    void LoadModel();
    void LoadBillboardImage();
    void ReportLoadFailure() const;
    void AddState(const CMatrix& transform = {}, std::string_view name = {});
    void FaceCamera(const ICamera& camera) const;
    void ApplyColor() const;

    OrmoPtr<IRenderElement> m_graphic;
    // m_graphic as what it really is, whatever the render method says; the others are null.
    IClump* m_pClump = nullptr;
    IBillboard* m_pBillboard = nullptr;
    IGeometryBucket* m_pBucket = nullptr;

    std::string m_strResourcePath;
    int32_t m_nRenderMethod = kRenderMethodNone;
    int32_t m_nLightingMethod = kLightingDynamic;
    int32_t m_nOrientType = kOrientNone;
    kit::Color m_color = kit::kWhite;
    std::vector<OrmoPtr<IGraphicState>> m_states;
    uint32_t m_uCurrentState = 0;
    OrmoWeakPtr<IWorld> m_world;
    bool m_bShown = true;
    bool m_bInWorld = false;
};

}  // namespace ormo
