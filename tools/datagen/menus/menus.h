/// The scenes and pictures of the menus.
#pragma once

namespace datagen {

class COutput;

void GenerateMenus(COutput& output);

namespace menu {

class CToolkit;

/// The tour book's pages, the hall of fame, the credits and the popup that offers the next level.
void WriteProgressScreens(CToolkit& toolkit);
/// The background, the toolbar, the skater's stage and the views of the levels.
void WriteLayers(CToolkit& toolkit);
/// The main menu, the tours' list, the hubs, the loading screen and the in-game menu.
void WriteTourScreens(CToolkit& toolkit);
/// The choices of skater, level and two-player game.
void WriteSelectionScreens(CToolkit& toolkit);
/// The customise hub and its editors.
void WriteCustomizeScreens(CToolkit& toolkit);
/// Controls, display and sound.
void WriteOptionScreens(CToolkit& toolkit);
/// The message box, the name entry, the pause popups and the save dialog.
void WritePopups(CToolkit& toolkit);

}  // namespace menu
}  // namespace datagen
