/*
 * Builds one toolkit on the given output and passes it to each group of menu scenes in turn, so
 * they all share it.
 */
#include "tools/datagen/menus/menus.h"

#include "tools/datagen/menus/toolkit.h"

namespace datagen {

void GenerateMenus(COutput& output) {
    menu::CToolkit toolkit(output);
    menu::WriteLayers(toolkit);
    menu::WriteProgressScreens(toolkit);
    menu::WriteTourScreens(toolkit);
    menu::WriteSelectionScreens(toolkit);
    menu::WriteCustomizeScreens(toolkit);
    menu::WriteOptionScreens(toolkit);
    menu::WritePopups(toolkit);
}

}  // namespace datagen
