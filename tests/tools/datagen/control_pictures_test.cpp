// The pictures of the control sets, which the choice of controls and the loading screen show, tell every move the
// game binds a key to, with that key.
#include "tools/datagen/menus/control_pictures.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "game/base/data/data_loader.h"
#include "game/base/options/gameplay_options.h"
#include "tests/support/game/player_moves.h"
#include "tests/support/platform/sandbox.h"

namespace datagen::menu {
namespace {

using namespace zb_skateboarding;

// Turns an action's name into the code that the data loader has for it, so that the names in a row
// compare with the ids in a PlayerMove.
ActionId GetAction(const std::string& name) {
    return static_cast<ActionId>(CDataLoader::GetEventId(name).code);
}

/// The row that shows one of the move's actions with a key.
const ControlRow* FindRow(const std::vector<ControlRow>& rows, const test::PlayerMove& move) {
    // The first fitting row wins, and one shared action is enough. A row without keys is passed
    // over even when its action fits.
    const auto found = std::ranges::find_if(rows, [&](const ControlRow& row) {
        return !row.keys.empty() && std::ranges::any_of(row.actions, [&](const std::string& action) {
            return std::ranges::find(move.actions, GetAction(action)) != move.actions.end();
        });
    });
    // The pointer reaches into `rows`, so the caller must keep that vector alive and unchanged
    // while it uses the row.
    return found == rows.end() ? nullptr : &*found;
}

TEST(ControlPictures, TellEveryMoveOfEveryControlSetWithItsKey) {
    // The path starts at the program's folder because the working folder of a test is a fresh one
    // without assets.
    const COutput assets(test::BinFolder() / "assets");
    for (int set = 0; set < static_cast<int>(kControlSetCount); ++set) {
        SCOPED_TRACE(set);
        const std::vector<ControlRow> rows = ReadControlRows(assets, set);
        for (const test::PlayerMove& move : test::GetPlayerMoves()) {
            SCOPED_TRACE(move.what);
            const ControlRow* row = FindRow(rows, move);
            // Being fatal, this check ends the test before the label would be read through a null
            // row.
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->label.empty());
        }
    }
}

TEST(ControlPictures, ShowTheKeysThatTheSetBinds) {
    const COutput assets(test::BinFolder() / "assets");
    // Returns the keys by value, since `rows` ends with the call. An unknown label gives an empty
    // list, which fails the ElementsAre checks below instead of reading past the end.
    const auto keysOf = [&](int set, std::string_view label) {
        const std::vector<ControlRow> rows = ReadControlRows(assets, set);
        const auto row = std::ranges::find(rows, label, &ControlRow::label);
        return row == rows.end() ? std::vector<std::string>{} : row->keys;
    };
    using testing::ElementsAre;
    // ElementsAre compares number and order too: the same four keys in another order would fail.
    EXPECT_THAT(keysOf(kControlSetCvb, "PUSH, STEER, BRAKE"), ElementsAre("UP", "LEFT", "DOWN", "RIGHT"));
    EXPECT_THAT(keysOf(kControlSetCompact, "PUSH, STEER, BRAKE"), ElementsAre("W", "A", "S", "D"));
    EXPECT_THAT(keysOf(kControlSetCvb, "OLLIE"), ElementsAre("SPACE"));
    EXPECT_THAT(keysOf(kControlSetCvb, "GRAB, SKITCH, TALK"), ElementsAre("V"));
    EXPECT_THAT(keysOf(kControlSetNumpad, "SPIN"), ElementsAre("NUM 7", "NUM 9"));
    EXPECT_THAT(keysOf(kControlSetCompact, "MANUAL"), ElementsAre("W", "S"));
    // The pad's own buttons, and the keyboard's arrows for what the pad steers with.
    EXPECT_THAT(keysOf(kControlSetGamepad, "SPINE TRANSFER"), ElementsAre("L2"));
    EXPECT_THAT(keysOf(kControlSetGamepad, "START AGAIN"), ElementsAre("SELECT"));
    EXPECT_THAT(keysOf(kControlSetGamepad, "MANUAL"), ElementsAre("UP", "DOWN"));
}

TEST(ControlPictures, TellTheSecondPlayerEveryMoveWithKeysOfHisOwnThatNoSetOfTheFirstTakes) {
    const COutput assets(test::BinFolder() / "assets");
    const std::vector<ControlRow> second = ReadSecondPlayerRows(assets);
    for (const test::PlayerMove& move : test::GetPlayerMoves()) {
        SCOPED_TRACE(move.what);
        ASSERT_NE(FindRow(second, move), nullptr);
    }
    using testing::ElementsAre;
    // front() needs a row, and the loop above has shown that there is one as long as there is a
    // move to find.
    EXPECT_THAT(second.front().keys, ElementsAre("I", "J", "K", "L"));
    EXPECT_EQ(GetPauseCaption(0), "ESC");
    EXPECT_EQ(GetPauseCaption(1), "BKSP");

    // The keys of a two-player game are one keyboard's.
    for (int set = 0; set < static_cast<int>(kControlSetCount); ++set) {
        SCOPED_TRACE(set);
        for (const ControlRow& first : ReadControlRows(assets, set)) {
            for (const ControlRow& his : second) {
                // Key names are compared whole, so "NUM 7" in one row would not clash with a "7"
                // in another.
                for (const std::string& key : his.keys) EXPECT_EQ(std::ranges::count(first.keys, key), 0) << key;
            }
            // The second player's pause key stands apart from his rows, so it gets a check of its
            // own.
            EXPECT_EQ(std::ranges::count(first.keys, GetPauseCaption(1)), 0);
        }
    }
}

}  // namespace
}  // namespace datagen::menu
