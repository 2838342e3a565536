/// The folder of the user's saved games, for the game's other files of their own. `platform::FileExists` tests those.
#pragma once

#include <string>
#include <string_view>

namespace zb_skateboarding {

constexpr std::string_view kCompanyFolder = "Vexor";
constexpr std::string_view kProductFolder = "Zelbrink Skateboarding KWEN";

/// Empty when it is unknown or, with `create`, can't be made.
std::string GetMyDocumentsPath(bool create);
/// As the system writes it, ending in '/'. Empty when it is unknown or, with `create`, can't be made; then `why` says
/// why.
std::string GetUserDataFolder(bool create, std::string* why = nullptr);
/// Makes the folder. Nothing of the player's is removed: with a file in its way it fails. Empty when the folder is
/// there afterwards, else why not.
std::string EnsureDirectory(std::string_view path);

}  // namespace zb_skateboarding
