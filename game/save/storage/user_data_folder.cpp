/*
 * Builds the path of the saved games' folder below the user's documents and, on request, makes the
 * folders from the outside in, stopping at the first failure.
 */
#include "game/save/storage/user_data_folder.h"

#include <utility>

#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"

namespace zb_skateboarding {

std::string GetMyDocumentsPath(bool create) {
    const std::string path = platform::GetDocumentsFolder();
    // Without `create` the path is returned unchecked, so the folder may not exist.
    return path.empty() || (create && !platform::MakeFolder(path)) ? std::string() : path;
}

std::string GetUserDataFolder(bool create, std::string* why) {
    std::string path = GetMyDocumentsPath(create);
    if (path.empty()) {
        if (why) *why = "there is no documents folder";
        return {};
    }
    for (const std::string_view folder : {kCompanyFolder, kProductFolder}) {
        path.append("/").append(folder);
        if (!create) continue;
        // An empty text means success; folders made before a failure stay.
        if (std::string fault = EnsureDirectory(path); !fault.empty()) {
            if (why) *why = std::move(fault);
            return {};
        }
    }
    return path + '/';
}

std::string EnsureDirectory(std::string_view path) {
    return platform::MakeFolderOrSayWhy(path);
}

}  // namespace zb_skateboarding
