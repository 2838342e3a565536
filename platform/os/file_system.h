/// Names on the disk: whole files, folders and their contents.
/// Every function takes a path in the engine's loose form and passes it through `ToDiskPath`. None throws.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The name under which the operating system knows `path`. Either separator is accepted, also doubled. The exact name
/// wins; otherwise each component is matched without regard to case. Components that don't exist keep their spelling,
/// so the result also serves to create a file.
std::string ToDiskPath(std::string_view path);

struct FileInfo {
    std::string name;  ///< Without its folder.
    bool isFolder = false;
    uint64_t size = 0;     ///< Bytes.
    int64_t modified = 0;  ///< Seconds since 1970; see `ToUniversalTime`.
};

/// Nothing when there is no such file or folder, or only a link to nothing. A link that can't be followed (a loop) is
/// a file of no size, whose opening says why.
std::optional<FileInfo> GetFileInfo(std::string_view path);
/// What stands at `path` in place of a file that could be read, in words for a message: "is a folder, not a file" or
/// "cannot be read (...)" with the system's reason, such as "not a regular file" for a FIFO or "Too many levels of
/// symbolic links" for a loop. Nothing when no file or folder has that name. For a path whose read has just failed.
std::optional<std::string> DescribeUnreadable(std::string_view path);
[[nodiscard]] bool FileExists(std::string_view path);
[[nodiscard]] bool FolderExists(std::string_view path);

/// The folder's entries in name order, without "." and "..". Nothing when it can't be read; then `why`, when it is
/// given, holds the system's words for the reason ("Permission denied").
std::optional<std::vector<FileInfo>> ListFolder(std::string_view path, std::string* why = nullptr);

/// Creates the folder and its missing parents. True when it exists afterwards.
[[nodiscard]] bool MakeFolder(std::string_view path);
/// The same, and empty when the folder exists afterwards; else why not, for a message: ""a/b" is a file, not a
/// folder" or "the folder "a/b" could not be made (Permission denied)". Nothing in the way is removed.
std::string MakeFolderOrSayWhy(std::string_view path);

/// False when there was no such file or it could not be removed; then `why`, when it is given, says which.
[[nodiscard]] bool RemoveFile(std::string_view path, std::string* why = nullptr);
/// The same for a file of exactly that name, which costs one call to the system: no folder is listed.
[[nodiscard]] bool RemoveFileNamed(const std::string& path);

/// Bytes that this user can still write to the volume that holds `path`.
std::optional<uint64_t> GetFreeSpace(std::string_view path);

/// Nothing for what is missing or unreadable, or is no regular file (see `CFile`).
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string_view path);

/// Creates or replaces a file, all or nothing: after a failure, a crash or a power cut it holds either its old contents
/// or `bytes`. Waits for the disk. On failure `why`, when it is given, holds the system's words for the reason
/// ("Permission denied", "No space left on device", "not a regular file").
[[nodiscard]] bool ReplaceFile(std::string_view path, std::span<const uint8_t> bytes, std::string* why = nullptr);
/// The same for a file of exactly that name, which leaves alone one whose name differs only in case.
[[nodiscard]] bool ReplaceFileNamed(std::string_view folder, std::string_view name, std::span<const uint8_t> bytes,
                                    std::string* why = nullptr);

}  // namespace platform
