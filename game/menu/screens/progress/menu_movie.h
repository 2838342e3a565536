/// A movie that a screen plays in place of the menus: while it runs they are not drawn, and the cursor is hidden.
#pragma once

#include <string_view>

#include "engine/audio/ivideo_element.h"
#include "game/menu/menu_ids.h"

namespace menus {

class CMenuMovie {
public:
    explicit CMenuMovie(CMenuBase& screen) : m_screen(screen) {}

    /// `path` lies under the art folder. False, with the menus showing, when it doesn't load.
    [[nodiscard]] bool Start(std::string_view path);
    /// From a successful Start until Stop.
    [[nodiscard]] bool IsShowing() const { return m_movie != nullptr; }
    /// Only while showing. Draws the picture that is due; false once the movie has ended.
    [[nodiscard]] bool Draw();
    void Stop();

private:
    void ShowMenus(bool show);

    CMenuBase& m_screen;
    OrmoPtr<IVideoElement> m_movie;
};

}  // namespace menus
