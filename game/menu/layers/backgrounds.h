/// The layers behind the screens: a view of the current level, and flat shapes over it.
#pragma once

#include "game/menu/layers/menu_layer.h"

namespace menus {

class CBackgroundMenu : public CMenuLayer {
public:
    CBackgroundMenu();

    /// With the toolbar and the level.
    void ShowBaseMenu(bool show);
    void ShowSwooshNarrow(bool show) { ShowElement("SWOOSH_NARROW", show); }
    void ShowSwooshMedium(bool show) { ShowElement("SWOOSH_MEDIUM", show); }
    void ShowSwooshWide(bool show) { ShowElement("SWOOSH_WIDE", show); }
    void ResetSkaterPanel() { SetElementFrame("SKATER_BG_NARROW", 0); }
    /// The first player's.
    void ShowSelectedSkater(bool show, bool side);
};

class CBackground3dMenuBase : public CMenuLayer {
public:
    /// An index that is no level shows the first.
    explicit CBackground3dMenuBase(int32_t level);

    int32_t GetLevel() const { return m_level; }
    void ShowWorld(bool show);

private:
    int32_t m_level;
};

}  // namespace menus
