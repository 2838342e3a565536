// The screens of the settings.

#include "game/base/options/gameplay_options.h"
#include "game/base/options/sound_options.h"
#include "game/menu/screens/control_pictures.h"
#include "tools/datagen/menus/control_pictures.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"

namespace datagen::menu {
namespace {

// One row of a settings page. The stem names its parts: "Shadows" gives ShadowsSpinner,
// ShadowsLeft and ShadowsRight.
struct Option {
    std::string stem;
    std::string_view label;
    std::vector<std::string> values;
    std::string_view help;
};

// Takes the layout by value, but the callers pass a temporary, which is built directly in the
// parameter. The page is finished when this returns, since it also writes the scene.
void WriteOptions(CLayout menu, const std::vector<Option>& options) {
    for (int index = 0; index < std::ssize(options); ++index) {
        const Option& option = options[index];
        // The bars are numbered from 1 while the rows count from 0. The limit of 52 matters for
        // short lists: eight options share the area's 320 pixels at 40 each, but five would get 64
        // and are held to 52, which leaves the bottom free.
        SpinnerRow row = menu.OptionRow("MENU_OPTION_" + std::to_string(index + 1), option.stem,
                                        GetRow(kMediumArea, index, std::ssize(options), 52), option.label);
        row.button.Help(option.help);
        row.value.Captions(option.values);
    }
    menu.Write();
}

void WriteDisplayOptions(CToolkit& toolkit) {
    const std::vector<std::string> offOn{"OFF", "ON"};
    WriteOptions(
        CLayout(toolkit, "DisplayOptionsMenu", "menus/displayOptions/displayOptions.osf"),
        {
            {"Presets", "PRESET", {"LOW", "MEDIUM", "HIGH", "CUSTOM"}, "Sets the next six at once."},
            {"Shadows", "SHADOWS", offOn, "Under the skaters."},
            {"Particles", "PARTICLES", offOn, "Sparks, dust and splashes."},
            {"FullscreenFX", "SCREEN FX", offOn, "Screen effects and sliding menus."},
            {"Bystanders", "BYSTANDERS", offOn, "People who only watch."},
            {"GraphicDetail", "DETAIL", {"LOW", "MEDIUM", "HIGH"}, "Of models and textures."},
            {"Sight", "SIGHT", {"NEAR", "MEDIUM", "FAR"}, "How far you can see."},
            {"Resolution", "RESOLUTION", {"640x480x16", "640x480x32", "800x600x32"}, "Used from the next start."},
        });
}

void WriteSoundOptions(CToolkit& toolkit) {
    std::vector<std::string> volumes{"OFF"};
    // Each number is the list's size before it is added, so it equals its own position, with OFF
    // at 0. A highest volume of 3 would give OFF, 1, 2, 3.
    while (volumes.size() <= zb_skateboarding::CSoundOptions::kMaxVolume)
        volumes.push_back(std::to_string(volumes.size()));
    WriteOptions(CLayout(toolkit, "SoundOptionsMenu", "menus/SoundOptions/SoundOptions.osf"),
                 {
                     {"Music", "MUSIC", volumes, "Songs and themes."},
                     {"Commentary", "COMMENTARY", volumes, "The commentator's voice."},
                     {"Chatter", "CHATTER", volumes, "The skaters' voices."},
                     {"Ambients", "AMBIENCE", volumes, "The sounds of the place."},
                     {"SoundFX", "EFFECTS", volumes, "Wheels, grinds and bails."},
                 });
}

void WriteControls(CToolkit& toolkit) {
    CLayout menu(toolkit, "ControlsMenu", "menus/controls/controls.osf");
    // Only the top eighth of the area is used, and the inset takes 130 from both sides, which
    // leaves a bar 312 pixels wide.
    menu.SpinnerOnBar("ControlBar", "ControlSpinner", "ControllerScrollLeft", "ControllerScrollRight",
                      GetRow(kWideArea, 0, 8).Inset(130, 0))
        .value.Captions({"C V B KEYS", "NUMBER PAD", "GAME PAD", "COMPACT", "S D F KEYS", "PLAYER 2"});
    // Fills the second eighth, right below the bar. The picture is centred 24 pixels below the
    // middle of the area to make room for both.
    menu.Label("ControlsPlayer", GetRow(kWideArea, 1, 8), "PLAYER 1", kFontBody, Align::kCentre).Tint(kSun);
    // A page for each control set of the first player, and the last for the second player's keys.
    menu.Image("CONFIGURATIONS", kWideArea.GetCentre() + Vec2(0, 24),
               toolkit.Paint(
                   "control_sets", kControlPictureSize, menus::kSecondPlayerControlsPage + 1, [&](CArt& art, int page) {
                       // Pages count from 0, so the last of the kSecondPlayerControlsPage + 1
                       // frames has exactly that number. The rows and the pause caption are both
                       // chosen by this flag, so that they belong to the same player.
                       const bool second = page == static_cast<int>(menus::kSecondPlayerControlsPage);
                       const COutput& output = toolkit.GetOutput();
                       PaintControlSet(art, second ? ReadSecondPlayerRows(output) : ReadControlRows(output, page),
                                       GetPauseCaption(second ? 1 : 0));
                   }));
    menu.Write();
}

}  // namespace

void WriteOptionScreens(CToolkit& toolkit) {
    WriteDisplayOptions(toolkit);
    WriteSoundOptions(toolkit);
    WriteControls(toolkit);
}

}  // namespace datagen::menu
