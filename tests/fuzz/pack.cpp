// Pack files: the directory's checks, then every entry that a name inside the input leads to.
#include <cctype>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/io/meta_file.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

/// Runs of printable characters: the names in a pack's directory, and so the likely names of its entries.
std::vector<std::string> FindNames(std::string_view text) {
    constexpr size_t kMaxNames = 16, kMaxLength = 64;
    std::vector<std::string> names{"", "a", "a/b"};
    size_t start = 0;
    for (size_t at = 0; at <= text.size() && names.size() < kMaxNames; ++at) {
        if (at < text.size() && std::isprint(static_cast<unsigned char>(text[at]))) continue;
        if (at > start && at - start <= kMaxLength) names.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const fuzz::Bytes bytes(data, size);
    ormo::CMetaFile pack;
    if (!pack.Mount(fuzz::WriteFile("input.pak", bytes), "", "")) return 0;
    const auto contents = ormo::CreateObject<ormo::CByteSeq>();
    for (const std::string& name : FindNames(fuzz::AsText(bytes))) {
        const std::string path = pack.NormalizePath(name);
        (void)pack.GetEntryInfo(path);  // Fuzzed: only crashes matter, failures are expected.
        for (const bool useCache : {false, true}) {
            if (const auto entry = pack.OpenEntry(path, useCache)) (void)entry->ReadSeq(contents, 1 << 20);
        }
        if (const auto buffered = pack.OpenBufferedEntry(path)) (void)buffered->ReadSeq(contents, 1 << 20);
    }
    return 0;
}
