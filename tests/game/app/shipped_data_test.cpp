// The generated data as the game starts on it: a value that can't be meant, or a file cut down to its root, ends the
// start with an error that names the file, the element, the value and its range in the unit that the file writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/texture/itexture_anim.h"
#include "game/base/options/levels.h"
#include "game/base/options/menu_options.h"
#include "game/base/util/resources.h"
#include "game/save/save_load.h"
#include "tests/support/game/running_game.h"
#include "tests/support/platform/sandbox.h"

namespace zb_skateboarding {
namespace {

namespace fs = std::filesystem;

/// "assets" as links to the generated data, but for `file`, which is a copy of its own with the first `from` replaced
/// by `to`; `from` must be there.
void ChangeAsset(const std::string& file, std::string_view from, std::string_view to) {
    // Clears what the case before left. Removing a link does not touch what it points to, so the
    // generated data stays whole.
    fs::remove_all("assets");
    fs::path generated = test::BinFolder() / "assets";
    fs::path copy = "assets";
    const fs::path relative(file);
    // Walks down the path one part at a time. For "worlds/plywood/plywood.xml" it makes "assets"
    // with links to all but "worlds", then "assets/worlds" with links to all but "plywood", and
    // then the innermost folder with links to all but the file itself.
    for (auto part = relative.begin(); part != relative.end(); ++part) {
        fs::create_directory(copy);
        for (const fs::directory_entry& entry : fs::directory_iterator(generated)) {
            // The part on the path is left out because it has to be a real folder or file here:
            // writing through a link would change the generated data for every later case.
            if (entry.path().filename() != *part) fs::create_symlink(entry.path(), copy / entry.path().filename());
        }
        generated /= *part;
        copy /= *part;
        // Folders on the way need no more than their links; only the last part, the file, is read
        // and changed.
        if (fs::is_directory(generated)) continue;
        std::string text = test::ReadFile(generated);
        const size_t at = text.find(from);
        // Fails with the file and the text when the generated data no longer holds what a row
        // looks for, which is easier to trace than a game that doesn't end with the expected
        // error.
        ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
        test::WriteFile(copy, text.replace(at, from.size(), to));
    }
}

// A row with this as its `from` has its file cut down to the root; the loop below looks for it and
// passes the real contents instead.
constexpr std::string_view kWholeFile = "";

/// What the root element of `document` holds: all that stands between its tags.
std::string InsideRoot(const std::string& document) {
    // Starts at the end of the XML declaration. If there is none, `npos` plus one wraps to zero
    // and the search begins at the first character.
    size_t root = document.find("?>");
    // Skips the comments before the root. In `<?xml?><!--c--><a x="1"><b/></a>` it stops first at
    // the comment, moves to its end, and then stops at `<a`, so the function returns `<b/>`.
    while ((root = document.find('<', root + 1)) != std::string::npos && document.compare(root, 4, "<!--") == 0)
        root = document.find("-->", root);
    const size_t inside = document.find('>', root) + 1;
    // The last closing tag in the document is the root's own, so nested elements stay part of the
    // result.
    return document.substr(inside, document.rfind("</") - inside);
}

TEST(ShippedData, AValuePastItsRangeOrAFileCutToItsRootEndsTheStartNamingTheFileTheValueAndTheRange) {
    // Each row makes one change and gives the error as a regular expression, so brackets in a name
    // are escaped and `.*` passes over what the row doesn't check. The plywood.xml row only puts a
    // minus sign before whatever radius was generated, and therefore accepts any digits after it.
    // Most rows leave out `read`, since the start of the game already reads their file.
    const struct {
        const char* file;
        std::string_view from;  ///< The whole of the file between its root's tags, for a file cut to its root.
        std::string_view to;
        const char* error;
        /// What reads the file once the game has started; the start itself reads the rest. Its answer is never asked:
        /// the read ends in the file's fatal error.
        void (*read)() = [] {};
    } kCases[] = {
        {"camera.xml", R"("m_fFieldOfView" type="scalar" value="76")", R"("m_fFieldOfView" type="scalar" value="180")",
         R"(camera.xml error: element "variable" named "m_fFieldOfView": its "value" "180" lies outside 20 to 150 degrees\.)"},
        {"camera.xml", R"("m_fNearClip" type="scalar" value="20")", R"("m_fNearClip" type="scalar" value="0")",
         R"(camera.xml error: .*"m_fNearClip": its "value" "0" lies outside 1 to 100 centimeters\.)"},
        {"camera.xml", R"("m_fChaseDistance[1]" type="scalar" value="3.7")",
         R"("m_fChaseDistance[1]" type="scalar" value="1e30")",
         R"(camera.xml error: .*"m_fChaseDistance\[1\]": its "value" "1e30" lies outside 0.5 to 20 meters\.)"},
        {"c0.xml", R"(time="0.35")", R"(time="0")",
         R"(c0.xml error: element "action_combo" named "ACTION_SKATER_STATE_DOUBLE_LEFT": its "time" "0" lies outside )"
         R"(0.05 to 1 seconds\.)"},
        {"controls.xml", R"(time="3")", R"(time="1e30")",
         R"(controls.xml error: .*"1e30" lies outside 0.5 to 10 seconds)"},
        {"models/default.xml", R"(blendToTime="0.07" playbackRate="default")", R"(blendToTime="0.07" playbackRate="0")",
         R"(default.xml error: element "anim": its "playbackRate" "0" lies outside 0.05 to 20 times the animation's)"},
        {"points.xml", R"(points="200" bonus="300")", R"(points="1e23" bonus="300")",
         R"(points.xml error: element "score": its "points" "1e23" lies outside 0 to 100000 points\.)"},
        {"variables.xml", R"(if="2*NEI_")", R"(if="1e23*NEI_")",
         R"(variables.xml error: element "unlock" named "NEI_P_1": its "if" "1e23" is not a whole number from 1 to 20)"},
        {"hud.xml", R"(value="0.7" unit="seconds")", R"(value="-1" unit="seconds")",
         R"(hud.xml error: .*"m_fScoreSpinTime": its "value" "-1" lies outside 0.05 to 10 seconds\.)"},
        {"hudarrow.xml", R"(value="0.7" unit="number")", R"(value="0" unit="number")",
         R"(hudarrow.xml error: .*"m_fArrowFlattening": its "value" "0" lies outside 0.1 to 2\.)"},
        {"HUD/layer_player.osf", R"(type="float" value="0.5")", R"(type="float" value="7")",
         R"(layer_player.osf error: object "[^"]+": its variable "anchorX" "7" lies outside 0 to 1\.)"},
        {"sound_conditions.xml", R"(chance="1")", R"(chance="2")",
         R"(sound_conditions.xml error: element "condition": its "chance" "2" lies outside 0 to 1\.)"},
        {"worlds/plywood/plywood.xml", R"(radius=")", R"(radius="-)",
         R"(plywood.xml error: element "crown": its "radius" "-[0-9.]+" lies outside 1 to 5000 centimeters\.)"},
        {"worlds/plywood/plywood.osf", R"(<property name="var1Value" type="float" value="75"/>)",
         R"(<property name="var1Value" type="float" value="-75"/>)",
         R"(plywood.osf error: object "[^"]+": its variable "coll_radius" "-75" lies outside 1 to 100000 centimeters\.)"},
        {"worlds/plywood/plywood.osf", R"(<property name="var6Value" type="int32" value="250"/>)",
         R"(<property name="var6Value" type="int32" value="2147483647"/>)",
         R"(plywood.osf error: object "[^"]+": its variable "points" "2147483647" lies outside 0 to 100000\.)"},
        {"menus/Toolkit/arrow_up.txa", R"(<fps value="10"/>)", R"(<fps value="0"/>)",
         R"(arrow_up.txa error: element "fps": its "value" "0" lies outside 0.1 to 240 frames/second\.)",
         [] { LoadTyped<ITextureAnim>("assets/menus/Toolkit/arrow_up.txa", "an ITextureAnim"); }},
        {"menus/Toolkit/arrow_up.txa", R"(maxU="0.9375")", R"(maxU="inf")",
         R"(arrow_up.txa error: element "frame": its "maxU" "inf" is not a finite number\.)",
         [] { LoadTyped<ITextureAnim>("assets/menus/Toolkit/arrow_up.txa", "an ITextureAnim"); }},
        {"fonts/block_14.fmp", R"(lineHeight="30")", R"(lineHeight="0")",
         R"(block_14.fmp error: element "fontmap": its "lineHeight" "0" is not a whole number from 1 to 1024 texels\.)"},
        {"models/blink.evt", R"(<timestamp value="0.04"/>)", R"(<timestamp value="nan"/>)",
         R"(blink.evt error: element "timestamp": its "value" "nan" is not a finite number\.)"},
        {"worlds/plywood/plywood.osf", R"(slot12="-1150")", R"(slot12="1e30")",
         R"(plywood.osf error: element "transform": its "slot12" "1e30" lies outside -10000000 to 10000000\.)"},
        {"global.dat", kWholeFile, "", R"(global.dat error: the file holds nothing inside its root element\.)",
         [] { (void)SaveLoad().LoadGlobalData(false); }},
        {"tutorial.dat", kWholeFile, "", R"(tutorial.dat error: the file holds nothing inside its root element\.)",
         [] {
             // The level is set before the tour is begun. With the tutorial level this row expects
             // the read to end in tutorial.dat, and with level 0 the next one expects it to end in
             // tour.dat.
             MenuOptions().SetCurrentLevel(kTutorialLevel);
             (void)SaveLoad().NewUnsavedTour("tutorial");
         }},
        {"tour.dat", kWholeFile, "", R"(tour.dat error: the file holds nothing inside its root element\.)",
         [] {
             MenuOptions().SetCurrentLevel(0);
             (void)SaveLoad().NewUnsavedTour("tour");
         }},
        {"models/blink.evt", kWholeFile, "", R"(blink.evt error: the file holds nothing inside its root element\.)"},
        {"menus/Toolkit/arrow_up.txa", kWholeFile, "",
         R"(arrow_up.txa error: the file holds nothing inside its root element\.)",
         [] { LoadTyped<ITextureAnim>("assets/menus/Toolkit/arrow_up.txa", "an ITextureAnim"); }},
    };
    for (const auto& [file, from, to, error, read] : kCases) {
        SCOPED_TRACE(file);
        if (from == kWholeFile) {
            // The contents are a temporary that lasts until the call returns, which is as long as
            // the view on them is used. Replacing them with nothing leaves the root's two tags and
            // whatever stands outside them.
            ChangeAsset(file, InsideRoot(test::ReadFile(test::BinFolder() / "assets" / file)), "");
        } else {
            ChangeAsset(file, from, to);
        }
        // The game is made inside the child process and ends with it, so the parent never holds a
        // running game and can go on to change the next file. The exit code must be 1 and the
        // error must match what the child wrote to standard error.
        EXPECT_EXIT(
            {
                const OrmoPtr<test::CRunningGame> game = CreateObject<test::CRunningGame>();
                read();
            },
            testing::ExitedWithCode(1), error);
    }
    // The last row's cut file has to go first, or the start below would still meet it.
    fs::remove_all("assets");
    // The generated data itself starts.
    EXPECT_TRUE(CreateObject<test::CRunningGame>());
}

}  // namespace
}  // namespace zb_skateboarding
