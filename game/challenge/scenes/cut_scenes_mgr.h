/// Cut scenes: cuts that play one after another, in the order of their game objects. All kinds start switched off.
#pragma once

#include <vector>

#include "game/challenge/scenes/cut.h"

namespace zb_skateboarding {

/// "cut_scenes". The challenge timer stands still while it plays.
class CCutScenesMgr : public CSkateObjectMgr {
public:
    CCutScenesMgr() { m_bActive = false; }

    ObjectType GetType() const override { return kTypeCutScenes; }
    OrmoPtr<CSkateObject> CreateChild(std::string_view name) override;
    void AddChild(CSkateObject* child) override;
    /// Appends a look at the engaged character, which lasts until the scene is switched off.
    void AddDefaultCut();

    /// Starts the first cut, or ends whichever plays. One without cuts ends at its first update.
    void SetActive(bool on) override;
    void Update(float seconds) override;
    [[nodiscard]] bool Prepare() override;

protected:
    [[nodiscard]] virtual bool PausesTimer() const { return true; }
    /// Nothing past the last.
    void StartCut(size_t index);
    /// Null past the last.
    CCut* GetCurrentCut() const { return m_current < m_cuts.size() ? m_cuts[m_current].Get() : nullptr; }
    /// False once it has ended.
    [[nodiscard]] bool UpdateCurrentCut(float seconds);

    std::vector<OrmoPtr<CCut>> m_cuts;
    size_t m_current = 0;
};

/// "loop_scenes": goes round for as long as its challenge runs.
class CLoopScenesMgr : public CCutScenesMgr {
public:
    ObjectType GetType() const override { return kTypeLoopScenes; }
    void Update(float seconds) override;
    void Reset() override;

private:
    [[nodiscard]] bool PausesTimer() const override { return false; }
};

/// "cleanup": started when its challenge has ended.
class CCleanupMgr : public CCutScenesMgr {
public:
    ObjectType GetType() const override { return kTypeCleanup; }
};

/// "level_outro".
class COutroScenesMgr : public CCutScenesMgr {
public:
    ObjectType GetType() const override { return kTypeOutroScenes; }
};

}  // namespace zb_skateboarding
