/*
 * Both public functions go through one set of folded paths, so the first fault told of a file
 * silences later ones of either kind.
 */
#include "platform/os/left_out.h"

#include <cctype>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace platform {
namespace {

// `Data\Wall.TGA` becomes `data/wall.tga`; a doubled separator stays doubled and makes another
// key.
std::string Key(std::string_view path) {
    std::string key;
    key.reserve(path.size());
    for (const char letter : path) {
        // `tolower` is undefined for negative values, which bytes above 127 are where `char` is
        // signed.
        key += letter == '\\' ? '/' : static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return key;
}

/// Writes `The file "<path>" <fault>; <outcome>.` unless the file was told of before.
void TellOnce(std::string_view path, std::string_view fault, std::string_view outcome) {
    static std::mutex mutex;
    static std::set<std::string> told;
    const std::lock_guard lock(mutex);
    if (!told.insert(Key(path)).second) return;
    // The views need not end in a null, so each precision bounds the read.
    std::fprintf(stderr, "The file \"%.*s\" %.*s; %.*s.\n", static_cast<int>(path.size()), path.data(),
                 static_cast<int>(fault.size()), fault.data(), static_cast<int>(outcome.size()), outcome.data());
}

}  // namespace

void TellLeftOut(std::string_view path, std::string_view fault) {
    TellOnce(path, fault, "it is left out");
}

void TellCutShort(std::string_view path, std::string_view where) {
    const std::string fault = where.empty() ? "is cut short" : "is cut short: " + std::string(where);
    TellOnce(path, fault, "it plays as far as it goes");
}

}  // namespace platform
