/// The menus' scenes: those that are visible, in the order of drawing, and those that are loaded but put aside.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/base/framework/subsystem.h"
#include "game/menu/sbmenu/fwd.h"

namespace sbmenu {

/// The clip planes of 3D scenes.
constexpr float kSceneNearClip = 150;
constexpr float kSceneFarClip = 20000;

class CMenuGraphics : public sbcore::CComponent {
public:
    explicit CMenuGraphics(const CMenuSubsys& subsys);
    ~CMenuGraphics() override;

    void SetRenderTarget(IRenderTarget* target);
    /// Off, the menus are drawn over what is there.
    void SetClearScreen(bool clear) { m_clearScreen = clear; }
    void SetRenderSuppressed(bool suppressed) { m_renderSuppressed = suppressed; }

    /// Hidden at first while menus are cached, else visible. A file that doesn't load or has no camera is fatal.
    SceneHandle LoadScene(std::string_view path, int32_t drawPosition, bool is3D, bool asScreen);
    void ShowScene(SceneHandle handle);
    /// Makes `next` the current screen's scene. The one that was is hidden while menus are cached, else unloaded.
    void RetireCurrent(SceneHandle next);
    void UnloadScene(SceneHandle handle);
    void ClearHidden();
    /// Switch a visible scene's ambient light off and on.
    void SuspendScene(SceneHandle handle);
    void ResumeScene(SceneHandle handle);

    OrmoPtr<IObjectSceneFile> GetScene(SceneHandle handle) const;
    /// Null unless the scene is visible.
    OrmoPtr<ICamera> GetCamera(SceneHandle handle) const;
    /// Draws that scene alone on a cleared screen, suppressed or not. False when nothing was drawn.
    bool RenderAlone(SceneHandle handle);

    void Update(float seconds) override;
    void Render() override;

private:
    struct SceneRecord;
    using SceneList = std::vector<std::shared_ptr<SceneRecord>>;

    static std::shared_ptr<SceneRecord> Find(const SceneList& list, SceneHandle handle);
    static std::shared_ptr<SceneRecord> Take(SceneList& list, SceneHandle handle);
    void Insert(std::shared_ptr<SceneRecord> record);
    bool Draw(const SceneRecord& record, uint32_t clearFlags) const;
    void ClearScreen() const;

    const CMenuSubsys& m_subsys;
    bool m_clearScreen = true;
    bool m_renderSuppressed = false;
    SceneList m_visible;
    SceneList m_hidden;
    OrmoPtr<IRenderTarget> m_renderTarget;
    SceneHandle m_currentScreen = kNoScene;
    SceneHandle m_nextHandle = 0;
};

}  // namespace sbmenu
