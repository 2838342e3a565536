// The start-up check of what the data files name in each other and what the game's tables ask of them.

#include "game/app/skateboarding_app.h"
#include "game/audio/sound_names.h"
#include "game/base/data/data_loader.h"
#include "game/base/input/control_sets.h"
#include "game/base/tricks/trick_points.h"
#include "game/menu/menu_manager.h"
#include "game/menu/screens/progress/goodies_screen.h"
#include "game/save/custom/custom_skater_manager.h"
#include "game/save/tour_references.h"
#include "game/skater/effects/effect_names.h"

namespace zb_skateboarding {

void CSkateboardingApp::CheckDataReferences() {
    const std::string& folder = m_paths.m_strXMLPath;
    // A level reads the points again as it loads; here they are read for the check.
    const std::string points = folder + "points.xml";
    // Shipped data: a fault in it is fatal.
    (void)GetDataLoader()->LoadVariablesFile(points);
    CheckTrickPoints(GetScoreTables(), points);
    CheckTrickBonuses(GetScoreTables(), points);
    CheckControlSets(folder, "controls.xml");
    CheckTourReferences(folder);
    m_managers.customSkaters->CheckLocks("variables.xml");
    CheckSoundNames(folder);
    CheckEffectNames(folder);
    GetMenuManager()->CheckLayouts();
    menus::LoadGoodieTexts();  // read for its check; the screen reads the texts again as it opens
}

}  // namespace zb_skateboarding
