#include "platform/os/file_system.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/os/file.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    return access(path.c_str(), F_OK) == 0;
}

/// The names in a folder, sorted so that nothing depends on the order in which the disk keeps them.
std::optional<std::vector<std::string>> ListNames(const fs::path& folder, std::string* why = nullptr) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        names.push_back(entry->path().filename());
    }
    if (error) {
        if (why) *why = error.message();
        return std::nullopt;
    }
    std::ranges::sort(names);
    return names;
}

/// A folder's names as they were at its last change, which its identity and modification time mark.
struct KeptListing {
    dev_t device = 0;
    ino_t node = 0;
    timespec modified{};
    std::vector<std::string> names;

    bool IsOf(const KeptListing& other) const {
        return device == other.device && node == other.node && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

/// How `folder` spells `name`; `name` itself when it holds nothing like it. A load looks for many files that aren't
/// there, so the folder's listing is kept while the folder stays unchanged. Only one that has been left alone for a
/// second is kept, so that a change within the same tick of the file system's clock, which would leave its time as it
/// was, can't be missed.
fs::path MatchName(const fs::path& folder, const fs::path& name) {
    constexpr time_t kSettledSeconds = 1;
    static std::mutex mutex;
    static std::map<std::string, KeptListing> kept;

    if (Exists(folder / name)) return name;
    struct stat status {};
    if (stat(folder.empty() ? "." : folder.c_str(), &status) != 0) return name;

    const std::lock_guard lock(mutex);
    KeptListing listing{status.st_dev, status.st_ino, status.st_mtim, {}};
    const auto found = kept.find(folder.string());
    const bool current = found != kept.end() && found->second.IsOf(listing);
    if (!current) {
        listing.names = ListNames(folder).value_or(std::vector<std::string>{});
        const bool settled = time(nullptr) - listing.modified.tv_sec > kSettledSeconds;
        if (settled) kept[folder.string()] = listing;
    }
    for (const std::string& candidate : current ? found->second.names : listing.names) {
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0) return candidate;
    }
    return name;
}

std::optional<FileInfo> Describe(const fs::path& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0) {
        return FileInfo{path.filename(), S_ISDIR(status.st_mode), static_cast<uint64_t>(status.st_size),
                        status.st_mtime};
    }
    // A link that leads nowhere is as good as missing; one that can't be followed (a loop) stands in the way.
    const int error = errno;
    if (error == ENOENT || lstat(path.c_str(), &status) != 0) return std::nullopt;
    return FileInfo{path.filename(), false, 0, status.st_mtime};
}

/// Makes a rename inside `folder` durable. Some file systems can't, and the file is sound either way.
void SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

/// Sets `why`, when it is asked for, to `words`, and answers false.
bool Fail(std::string* why, const std::string& words) {
    if (why) *why = words;
    return false;
}

/// The longest name, in bytes, that `folder` can hold.
size_t GetNameLimit(const fs::path& folder) {
    const long limit = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
}

/// The file beside `target` that is written first: its name and ".tmp", cut short where that would pass `limit`, so
/// that a name as long as the folder allows can be written too. Cut between letters, and never into `target` itself.
fs::path GetTemporaryPath(const fs::path& target, size_t limit) {
    constexpr std::string_view kSuffix = ".tmp";
    const std::string name = target.filename().string();
    size_t kept = std::min(name.size(), limit - std::min(limit, kSuffix.size()));
    const auto cut = [&] {
        while (kept > 0 && (static_cast<uint8_t>(name[kept]) & 0xC0) == 0x80) --kept;
        return name.substr(0, kept) + std::string(kSuffix);
    };
    std::string temporary = cut();
    if (temporary == name && kept > 0) {
        --kept;
        temporary = cut();
    }
    return target.parent_path() / temporary;
}

bool Replace(const fs::path& target, std::span<const uint8_t> bytes, std::string* why) {
    const size_t limit = GetNameLimit(target.parent_path());
    if (target.filename().string().size() > limit) return Fail(why, std::generic_category().message(ENAMETOOLONG));
    const std::string temporary = ToDiskPath(GetTemporaryPath(target, limit).string());
    CFile file;
    if (!file.Open(temporary, CFile::kWrite)) {
        // What stands in the place of the file written first is named, since the target's name alone misleads.
        struct stat status {};
        const bool inTheWay = lstat(temporary.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
        const std::string failure = file.DescribeFailure();
        return Fail(why, inTheWay
                             ? "\"" + fs::path(temporary).filename().string() + "\" is in its way (" + failure + ")"
                             : failure);
    }
    const bool written = file.Write(bytes) == bytes.size() && file.Sync() && file.Close();
    if (!written || rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string failure = written ? std::generic_category().message(errno) : file.DescribeFailure();
        unlink(temporary.c_str());
        return Fail(why, failure);
    }
    SyncFolder(target.parent_path());
    return true;
}

}  // namespace

std::string ToDiskPath(std::string_view path) {
    std::string exact(path);
    std::ranges::replace(exact, '\\', '/');
    exact.erase(std::unique(exact.begin(), exact.end(), [](char a, char b) { return a == '/' && b == '/'; }),
                exact.end());
    if (Exists(exact)) return exact;
    fs::path matched;
    for (const fs::path& component : fs::path(exact).lexically_normal()) {
        matched /= MatchName(matched, component);
    }
    return matched;
}

std::optional<FileInfo> GetFileInfo(std::string_view path) {
    return Describe(ToDiskPath(path));
}

std::optional<std::string> DescribeUnreadable(std::string_view path) {
    const std::string diskPath = ToDiskPath(path);
    const auto info = Describe(diskPath);
    if (!info) return std::nullopt;
    if (info->isFolder) return "is a folder, not a file";
    CFile file;
    if (file.Open(diskPath, CFile::kRead)) return "cannot be read";
    return "cannot be read (" + file.DescribeFailure() + ")";
}

bool FileExists(std::string_view path) {
    const auto info = GetFileInfo(path);
    return info && !info->isFolder;
}

bool FolderExists(std::string_view path) {
    const auto info = GetFileInfo(path);
    return info && info->isFolder;
}

std::optional<std::vector<FileInfo>> ListFolder(std::string_view path, std::string* why) {
    const fs::path folder = ToDiskPath(path);
    const auto names = ListNames(folder, why);
    if (!names) return std::nullopt;
    std::vector<FileInfo> entries;
    for (const std::string& name : *names) {
        if (auto info = Describe(folder / name)) entries.push_back(std::move(*info));
    }
    return entries;
}

bool MakeFolder(std::string_view path) {
    std::error_code error;
    fs::create_directories(ToDiskPath(path), error);
    return FolderExists(path);
}

std::string MakeFolderOrSayWhy(std::string_view path) {
    const fs::path folder = ToDiskPath(path);
    // The system's word for a file in the way names neither the file nor the fault.
    for (fs::path part; const fs::path& name : folder) {
        part /= name;
        struct stat info {};
        if (stat(part.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) {
            return "\"" + part.string() + "\" is a file, not a folder";
        }
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (FolderExists(path)) return {};
    return "the folder \"" + folder.string() + "\" could not be made (" + (error ? error.message() : "unknown") + ")";
}

bool RemoveFile(std::string_view path, std::string* why) {
    return unlink(ToDiskPath(path).c_str()) == 0 || Fail(why, std::generic_category().message(errno));
}

bool RemoveFileNamed(const std::string& path) {
    return unlink(path.c_str()) == 0;
}

std::optional<uint64_t> GetFreeSpace(std::string_view path) {
    std::error_code error;
    const fs::space_info space = fs::space(ToDiskPath(path), error);
    return error ? std::nullopt : std::optional<uint64_t>(space.available);
}

std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return std::nullopt;
    std::vector<uint8_t> bytes(file.GetSize());
    if (file.ReadAt(0, bytes) != bytes.size()) return std::nullopt;
    return bytes;
}

bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes, std::string* why) {
    return Replace(ToDiskPath(path), bytes, why);
}

bool ReplaceFileNamed(std::string_view folder, std::string_view name, std::span<const uint8_t> bytes,
                      std::string* why) {
    return Replace(fs::path(ToDiskPath(folder)) / name, bytes, why);
}

}  // namespace platform
