#include "game/menu/base/control_keys.h"

#include "engine/core/io/text.h"
#include "game/base/game_env.h"
#include "game/base/input/control_sets.h"
#include "game/base/input/input_mgr.h"
#include "game/base/input/key_names.h"
#include "game/base/options/menu_options.h"

namespace menus {
namespace {

/// A rider talks with the grab key, which does nothing else while he stands by a person.
constexpr ActionId kTalkAction = ACTION_SKATER_STATE_GRAB;

}  // namespace

void ReloadControls() {
    Env().GetInputMgr()->ClearBindings();
    // Shipped data: a fault in it is fatal.
    (void)Env().GetInputMgr()->LoadBindings(Env().GetPaths().m_strXMLPath +
                                            GetControlSetFile(MenuOptions().GetControlSet()));
}

std::string GetTalkKeyWords() {
    return GetKeyWords(Env().GetInputMgr()->GetKeyName(kTalkAction));
}

bool IsTalkKey(uint32_t key) {
    // A letter or a digit shows as itself; the other keys have glyphs of their own.
    const std::string name = Env().GetInputMgr()->GetKeyName(kTalkAction);
    return name.size() == 1 && key == static_cast<unsigned char>(name.front()) && key >= '0' && key <= 'Z';
}

}  // namespace menus
