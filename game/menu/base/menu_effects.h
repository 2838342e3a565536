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

/// A song whose `file` lies under the audio folder. Nothing when there is no such file.
void PlaySong(std::string_view file);

/// `path` under the art folder.
std::string InArtFolder(std::string_view path);

}  // namespace menus
