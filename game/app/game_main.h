/// The game from start-up to shutdown, in the steps that the entry point takes.
#pragma once

#include <string_view>

namespace zb_skateboarding {

/// Creates the application and the menu selections, and enters the first state. Any failure is fatal.
void StartGame(std::string_view commandLine);

/// Starts the game, runs it until it quits, and shuts it down. Answers the exit code.
int GameMain(std::string_view commandLine);

}  // namespace zb_skateboarding
