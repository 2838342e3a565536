/// Paths as text. Nothing here looks at the disk, and case is kept.
/// Both '\' and '/' separate on the way in. The engine's own form uses '\'; the "Fwd" twins write '/'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ormo {

[[nodiscard]] constexpr bool IsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

/// A copy with every '/' turned into '\'.
[[nodiscard]] std::string NormalizePathSeparators(std::string_view path);
/// A copy with every '\' turned into '/', the form that scene, template and event files store.
[[nodiscard]] std::string NormalizePathSeparatorsFwd(std::string_view path);

/// The length of "\\server" or "c:" at the start; 0 for any other path, also one that begins with a single separator.
size_t GetPathRootLength(std::string_view path);
/// True for a path that has a root or begins with a separator.
[[nodiscard]] bool IsPathRooted(std::string_view path);

/// Where the file name starts: just after the last separator, and never inside the root.
size_t GetFileNamePos(std::string_view path);
/// Where the last '.' of the file name stands; the path's length when it has none.
size_t GetExtensionPos(std::string_view path);

/// "a/b/c.dff" gives "a\b\".
std::string GetPathDirectory(std::string_view path);
/// "a/b/c.dff" gives "c.dff".
std::string GetPathFileName(std::string_view path);
/// "a/b/c.dff" gives "c".
std::string GetFileStem(std::string_view path);
/// "a/b/c.dff" gives ".dff", with the dot; empty when there is none.
std::string GetFileExtension(std::string_view path);

/// `base` and `part` with one separator between them. An empty `base` adds none.
[[nodiscard]] std::string AppendPath(std::string_view base, std::string_view part);
[[nodiscard]] std::string AppendPathFwd(std::string_view base, std::string_view part);
/// `AppendPath` after turning the separators of `part` into '\'.
[[nodiscard]] std::string AppendNormalizedPath(std::string_view base, std::string_view part);

/// `other` as seen from the folder `base`: a rooted path stands alone, one that begins with ".." goes through
/// `ResolveParentPath`, any other is appended.
std::string CombinePath(std::string_view base, std::string_view other);
std::string CombinePathFwd(std::string_view base, std::string_view other);

/// Lets the leading ".." folders of `other` climb out of the directory of `base` (its text up to the last separator).
/// A ".." further in stays as it is.
std::string ResolveParentPath(std::string_view other, std::string_view base);
std::string ResolveParentPathFwd(std::string_view other, std::string_view base);

/// A rooted `path` rewritten relative to the folder of `baseFile`, with '\'. Any other path, and one that has no
/// starting point in common with `baseFile`, comes back unchanged.
std::string MakeRelativePath(std::string_view path, std::string_view baseFile);

/// Puts `part` in place of `length` characters at `position`, leaving one separator between it and each neighbouring
/// folder. An extension that follows the range stays attached. An empty `part` erases the range.
[[nodiscard]] std::string ReplacePathSegment(std::string_view path, size_t position, size_t length,
                                             std::string_view part);

/// The pieces between separators. Two adjacent separators enclose an empty piece; a final separator yields none.
std::vector<std::string> SplitString(std::string_view text, char separator);

}  // namespace ormo
