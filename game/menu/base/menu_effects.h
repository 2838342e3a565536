/// The sounds and transitions that screens and popups share.
#pragma once

#include <string>
#include <string_view>

#include "game/menu/menu_ids.h"

namespace menus {

void PlayClickSound();
void PlayBackSound();
/// These three post the named game event of the occasion, the first two with a sound.
void AnnounceRollover();
void AnnounceSlide();
void AnnounceClick();

/// Both play a transition when the menu uses them, and otherwise end it at once. The first draws new ones at random.
void StartTransitionIn(CMenuBase& menu);
void StartTransitionOut(CMenuBase& menu);

/// `path` under the art folder.
std::string InArtFolder(std::string_view path);

}  // namespace menus
