/*
 * Takes paths apart and joins them as plain text. GetPathRootLength and GetFileNamePos decide
 * where the root and the file name lie, and the functions that cut a path build on them.
 * GetPathDirectory writes '\' alone, which lets SplitDirectory split on that one character. Append
 * does the joining for both styles; the public twins differ just in the separator they pass down.
 */
#include "engine/core/io/path.h"

#include <algorithm>
#include <cctype>

#include "engine/core/io/text.h"

namespace ormo {
namespace {

constexpr std::string_view kSeparators = "\\/";
constexpr std::string_view kParent = "..";

std::string WithSeparator(std::string_view path, char separator) {
    std::string result(path);
    std::ranges::replace_if(result, IsPathSeparator, separator);
    return result;
}

// The directory's final separator yields no piece, so "a/b/c.dff" gives "a" and "b". A path that
// begins with a separator gives an empty first piece.
std::vector<std::string> SplitDirectory(std::string_view path) {
    return SplitString(GetPathDirectory(path), '\\');
}

// Drops one leading separator of the part even when the base is empty: "" and "/b" give "b". An
// empty part leaves a non-empty base with a separator at its end.
std::string Append(std::string_view base, std::string_view part, char separator) {
    std::string result(base);
    if (!result.empty() && !IsPathSeparator(result.back())) result += separator;
    if (!part.empty() && IsPathSeparator(part.front())) part.remove_prefix(1);
    return result.append(part);
}

// With base "a/b/c.x" and other "../d.y" the folders are "a" and "b"; the one ".." removes "b",
// and '\' as the separator gives "a\d.y".
std::string ResolveParent(std::string_view other, std::string_view base, char separator) {
    std::vector<std::string> folders = SplitDirectory(base);
    const std::vector<std::string> steps = SplitDirectory(other);
    auto step = steps.begin();
    // The empty first piece of an absolute base is its root, and ".." is no folder to climb out of: both stay.
    for (; step != steps.end() && *step == kParent; ++step) {
        // With no folder left to remove, the ".." is kept: "../../d.y" against "a/c.x" gives
        // "..\d.y".
        if (folders.empty() || folders.back() == kParent) {
            folders.emplace_back(kParent);
        } else if (folders.size() > 1 || !folders.back().empty()) {
            folders.pop_back();
        }
    }
    folders.insert(folders.end(), step, steps.end());

    // Splitting turned the leading separators into empty pieces, which Append cannot write at the
    // start of an empty result, so they are copied from the base.
    const std::string_view lead = base.substr(0, base.find_first_not_of(kSeparators));
    std::string result = WithSeparator(lead, separator);
    for (const std::string& folder : folders) result = Append(result, folder, separator);
    return Append(result, GetPathFileName(other), separator);
}

std::string Combine(std::string_view base, std::string_view other, char separator) {
    if (IsPathRooted(other)) return std::string(other);
    return other.starts_with(kParent) ? ResolveParent(other, base, separator) : Append(base, other, separator);
}

}  // namespace

std::string NormalizePathSeparators(std::string_view path) {
    return WithSeparator(path, '\\');
}

std::string NormalizePathSeparatorsFwd(std::string_view path) {
    return WithSeparator(path, '/');
}

size_t GetPathRootLength(std::string_view path) {
    if (path.size() < 2) return 0;
    if (IsPathSeparator(path[0]) && IsPathSeparator(path[1])) {
        // Without a further separator the server name runs to the end: "\\server" gives 8.
        return std::min(path.find_first_of(kSeparators, 2), path.size());
    }
    return std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' ? 2 : 0;
}

bool IsPathRooted(std::string_view path) {
    return GetPathRootLength(path) > 0 || (!path.empty() && IsPathSeparator(path.front()));
}

size_t GetFileNamePos(std::string_view path) {
    const size_t last = path.find_last_of(kSeparators);
    // The root wins in "\\server", where the last separator would make the server a file name, and
    // in "c:x.dff", where the name starts at 2.
    return std::max(last == std::string_view::npos ? 0 : last + 1, GetPathRootLength(path));
}

size_t GetExtensionPos(std::string_view path) {
    const size_t dot = path.rfind('.');
    // In "a.b/c" the dot belongs to a folder, so the path has no extension.
    return dot == std::string_view::npos || dot < GetFileNamePos(path) ? path.size() : dot;
}

std::string GetPathDirectory(std::string_view path) {
    return NormalizePathSeparators(path.substr(0, GetFileNamePos(path)));
}

std::string GetPathFileName(std::string_view path) {
    return std::string(path.substr(GetFileNamePos(path)));
}

std::string GetFileStem(std::string_view path) {
    // The end is cut first, so that the name position still counts from the start of the path.
    return std::string(path.substr(0, GetExtensionPos(path)).substr(GetFileNamePos(path)));
}

std::string GetFileExtension(std::string_view path) {
    return std::string(path.substr(GetExtensionPos(path)));
}

std::string AppendPath(std::string_view base, std::string_view part) {
    return Append(base, part, '\\');
}

std::string AppendPathFwd(std::string_view base, std::string_view part) {
    return Append(base, part, '/');
}

std::string AppendNormalizedPath(std::string_view base, std::string_view part) {
    return AppendPath(base, NormalizePathSeparators(part));
}

std::string CombinePath(std::string_view base, std::string_view other) {
    return Combine(base, other, '\\');
}

std::string CombinePathFwd(std::string_view base, std::string_view other) {
    return Combine(base, other, '/');
}

std::string ResolveParentPath(std::string_view other, std::string_view base) {
    return ResolveParent(other, base, '\\');
}

std::string ResolveParentPathFwd(std::string_view other, std::string_view base) {
    return ResolveParent(other, base, '/');
}

std::string MakeRelativePath(std::string_view path, std::string_view baseFile) {
    const std::vector<std::string> folders = SplitDirectory(path);
    const std::vector<std::string> baseFolders = SplitDirectory(baseFile);
    // For "c:/a/b/x.dff" and "c:/A/d/y.dff" the folders part at "b" and "d". One ".." stands for
    // "d", and the result is "..\b\x.dff".
    auto [folder, baseFolder] = std::ranges::mismatch(folders, baseFolders, EqualsNoCase);
    if (!IsPathRooted(path) || folder == folders.begin()) return std::string(path);
    std::string result;
    for (; baseFolder != baseFolders.end(); ++baseFolder) result = AppendPath(result, kParent);
    for (; folder != folders.end(); ++folder) result = AppendPath(result, *folder);
    return AppendPath(result, GetPathFileName(path));
}

std::string ReplacePathSegment(std::string_view path, size_t position, size_t length, std::string_view part) {
    const std::string_view head = path.substr(0, position);
    std::string_view tail = path.substr(head.size());
    tail.remove_prefix(std::min(length, tail.size()));
    if (part.empty()) return std::string(head).append(tail);
    // With an empty head, AppendPath would strip a leading separator from the part.
    std::string result = head.empty() ? std::string(part) : AppendPath(head, part);
    return tail.empty() || tail.front() == '.' ? result.append(tail) : AppendPath(result, tail);
}

std::vector<std::string> SplitString(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    while (!text.empty()) {
        const size_t end = std::min(text.find(separator), text.size());
        pieces.emplace_back(text.substr(0, end));
        // The last piece may have no separator after it; end + 1 would then run past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

}  // namespace ormo
