/// The "world" component. Its settings live in the world itself, so they are dropped until `Init` has made one.
#pragma once

#include "engine/components/render/iworld_component.h"
#include "engine/scene/component/game_component.h"

namespace ormo {

class CWorldComponent : public CComponentImpl<CWorldComponent, IWorldComponent> {
public:
    static void DeclareProperties(CPropertyDeclarer<CWorldComponent>& table);

    [[nodiscard]] bool Init(IGameObject* owner, bool detached) override;
    [[nodiscard]] bool SetProperty(std::string_view name, const IByteSeq* value) override;
    /// A scene has one level: the component is never copied.
    OrmoPtr<IComponent> CopyProperties(IGameObject*, bool) override { return nullptr; }
    void Render(ICamera* camera) override;

    const std::string& GetBspPath() const override { return m_strBspPath; }
    OrmoPtr<IWorld> GetWorld() const override { return m_world; }
    void LoadWorld(std::string_view path) override;
    [[nodiscard]] bool SetBounds(IBox* box) override;
    OrmoPtr<IBox> GetBounds() const override;
    void SetLOD(int32_t lod) override;
    int32_t GetLOD() const override;
    void SetNearMidClipPercent(float share) override;
    float GetNearMidClipPercent() const override;
    void SetFarMidClipPercent(float share) override;
    float GetFarMidClipPercent() const override;

private:
    std::string m_strBspPath;
    OrmoPtr<IWorld> m_world;
};

}  // namespace ormo
