#include "game/save/storage/user_data_folder.h"

#include "platform/os/file_system.h"
#include "platform/os/user_folders.h"

namespace zb_skateboarding {

std::string GetMyDocumentsPath(bool create) {
    const std::string path = platform::GetDocumentsFolder();
    return path.empty() || (create && !platform::MakeFolder(path)) ? std::string() : path;
}

std::string GetUserDataFolder(bool create) {
    std::string path = GetMyDocumentsPath(create);
    if (path.empty()) return {};
    for (const std::string_view folder : {kCompanyFolder, kProductFolder}) {
        path.append("\\").append(folder);
        if (create && !EnsureDirectory(path)) return {};
    }
    return path + '\\';
}

bool EnsureDirectory(std::string_view path) {
    if (platform::FileExists(path) && !platform::RemoveFile(path)) return false;
    return platform::MakeFolder(path);
}

}  // namespace zb_skateboarding
