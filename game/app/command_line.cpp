/*
 * Turns the command line into settings through one table, kSwitches, whose entries pair a switch's
 * text with a group and a function. ApplySwitches goes through the table for one group and calls
 * the function of each entry whose text it finds. Those functions set the application's switches,
 * the menu options or the display options, or start something at once, as "/SMOKETEST=" does.
 * JoinArguments builds a single string of the kind that is searched here, and FindScriptSwitch
 * searches such a string without applying anything.
 */
#include "game/app/command_line.h"

#include "engine/core/io/text.h"
#include "game/app/skateboarding_app.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/diagnostics/smoke_test.h"
#include "game/base/options/display_options.h"
#include "game/base/options/menu_options.h"
#include "game/save/save_load.h"
#include "game/save/unlockables_mgr.h"
#include "platform/os/contract.h"

namespace zb_skateboarding {
namespace {

using enum SwitchGroup;

struct Switch {
    // A switch that takes a value has the "=" in its text, so that the rest handed to apply begins
    // with the value itself.
    std::string_view text;
    SwitchGroup group;
    /// Gets the rest of the command line.
    void (*apply)(std::string_view rest);
};

// Field and value are template arguments, so that each instance is a plain function that fits
// Switch::apply.
template <bool AppSwitches::*flag, bool value = true>
void Set(std::string_view) {
    App().GetSwitches().*flag = value;
}

// The earlier report goes first, so that a demo that ends too soon leaves no old report to be
// taken for its own. Turning the mouse off here overrides "/MOUSE_ON", which stands before
// "/TIMEDEMO" in the table; "/INTRO" stands after it and turns the intro on again.
void StartTimeDemo(std::string_view) {
    AppSwitches& switches = App().GetSwitches();
    switches.timeDemo = true;
    CTimeDemo::RemoveEarlierReport();
    SetFatalErrorUnattended(true);
    switches.intro = switches.menus = switches.mouse = false;
}

/// Whoever watches a playback watches a recorded run, not a box of its own.
void StartPlayback(std::string_view) {
    App().GetSwitches().playback = true;
    SetFatalErrorUnattended(true);
}

// A slot outside 0 to kTourSlotCount - 1 is ignored, and tourIndex keeps the value it had.
void SetTourIndex(std::string_view rest) {
    const int32_t slot = TextToInt(rest);
    if (slot >= 0 && slot < kTourSlotCount) App().GetSwitches().tourIndex = slot;
}

// Text that names no character leaves the first player's skater as it was.
void SetSkater(std::string_view rest) {
    const int32_t character = GetCharacterIndex(rest);
    if (character != kNoCharacter) MenuOptions().SetSkater(0, character);
}

/// After "/SKATER=", so that the second player knows whom the first rides.
void StartHeadToHead(std::string_view) {
    MenuOptions().SetGameMode(kGameModeHeadToHead);
    MenuOptions().SetSecondSkaterApart();
}

// The order of the entries matters: with "/NOISY" and "/QUIET" both given, whichever is typed
// first, "/QUIET" is applied last and the sound is off. The leading slash keeps "/CHEATKEYS" from
// being found inside "/NOCHEATKEYS".
constexpr Switch kSwitches[] = {
    {"/EVENTLOG", kBeforeStartUp, Set<&AppSwitches::eventLog>},
    {"/SMOKETEST=", kBeforeStartUp,
     [](std::string_view rest) {
         // Set before the test starts, so that a fatal error while it starts is already treated as
         // unattended.
         SetFatalErrorUnattended(true);
         SmokeTestStart(TextToInt(rest));
     }},
    {"/FULLSCREEN", kBeforeInitialize, Set<&AppSwitches::windowed, false>},
    {"/WINDOWED", kBeforeInitialize, Set<&AppSwitches::windowed>},
    {"/MOUSE_OFF", kBeforeInitialize, Set<&AppSwitches::mouse, false>},
    {"/MOUSE_ON", kBeforeInitialize, Set<&AppSwitches::mouse>},
    {"/PLAYBACK", kBeforeInitialize, StartPlayback},
    {"/RECORD", kBeforeInitialize, Set<&AppSwitches::record>},
    {"/TIMEDEMO", kBeforeInitialize, StartTimeDemo},
    {"/CHEATKEYS", kBeforeInitialize, Set<&AppSwitches::cheatKeys>},
    {"/DEBUGKEYS", kBeforeInitialize, Set<&AppSwitches::debugKeys>},
    {"/NOCHEATKEYS", kBeforeInitialize, Set<&AppSwitches::cheatKeys, false>},
    {"/NODEBUGKEYS", kBeforeInitialize, Set<&AppSwitches::debugKeys, false>},
    {"/NOISY", kBeforeInitialize, Set<&AppSwitches::sound>},
    {"/QUIET", kBeforeInitialize, Set<&AppSwitches::sound, false>},
    {"/INTRO", kBeforeInitialize, Set<&AppSwitches::intro>},
    {"/NOINTRO", kBeforeInitialize, Set<&AppSwitches::intro, false>},
    {"/NOMENUS", kBeforeInitialize, Set<&AppSwitches::menus, false>},
    {"/NOBALANCE", kBeforeInitialize, Set<&AppSwitches::noBalance>},
    {"/SEENITALL", kBeforeInitialize, [](std::string_view) { MenuOptions().GetCheats().m_bSeenItAll = true; }},
    {"/SCREENRES=", kBeforeInitialize,
     [](std::string_view rest) { DisplayOptions().SetScreenResolution(TextToInt(rest)); }},
    {"/TOURINDEX=", kBeforeInitialize, SetTourIndex},
    {"/LEVEL=", kBeforeInitialize, [](std::string_view rest) { MenuOptions().SetCurrentLevel(TextToInt(rest)); }},
    {"/SKATER=", kBeforeInitialize, SetSkater},
    {"/HD2HD_PICKUPS", kBeforeInitialize, StartHeadToHead},
    {"/POWERUPLEVEL", kBeforeInitialize, Set<&AppSwitches::powerUpLevel>},
    {"/DRAWSPLINES", kAfterInitialize, Set<&AppSwitches::drawSplines>},
    {"/UNLOCK", kAfterInitialize, [](std::string_view) { App().Get<CUnlockablesMgr>().UnlockAll(); }},
};

}  // namespace

// {"game", "/LEVEL=2", "/QUIET"} gives "/LEVEL=2 /QUIET". With no arguments after the path, or an
// empty argv, the result is empty.
std::string JoinArguments(std::span<const char* const> argv) {
    std::string commandLine;
    for (size_t i = 1; i < argv.size(); ++i) commandLine.append(i > 1 ? " " : "").append(argv[i]);
    return commandLine;
}

std::string_view FindScriptSwitch(std::string_view commandLine) {
    // A record is played by a player, but it writes the same saves as any run, and a script checks what it left.
    constexpr std::string_view kScriptSwitches[] = {"/SMOKETEST=", "/TIMEDEMO", "/PLAYBACK", "/RECORD"};
    // The order of this array decides, not that of the command line: "/RECORD /TIMEDEMO" gives
    // "/TIMEDEMO". The view returned refers to the literal, so it stays valid after commandLine is
    // gone.
    for (const std::string_view candidate : kScriptSwitches) {
        if (commandLine.find(candidate) != std::string_view::npos) return candidate;
    }
    return {};
}

void ApplySwitches(std::string_view commandLine, SwitchGroup group) {
    // Functions of the later groups reach for App() and MenuOptions(), so both have to exist by
    // then.
    ORMO_CHECK_MSG(group == SwitchGroup::kBeforeStartUp || (FindEnv() && FindMenuOptions()),
                   "switches of group %d are applied before the application and the menu selections exist",
                   static_cast<int>(group));
    for (const Switch& candidate : kSwitches) {
        // The first occurrence counts, and the rest runs to the end of the line, not to the next
        // blank. For "/LEVEL=2 /QUIET" the function of "/LEVEL=" gets "2 /QUIET", so a function
        // that reads a value has to cope with what follows it.
        const size_t position = commandLine.find(candidate.text);
        if (candidate.group == group && position != std::string_view::npos)
            candidate.apply(commandLine.substr(position + candidate.text.size()));
    }
}

}  // namespace zb_skateboarding
