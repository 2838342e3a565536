// Scenes and templates, in text and in binary, each loaded through the resource manager as the game loads it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {"osf", "osb", "tpl"};
    fuzz::LoadOneOf({data, size}, kFormats);
    return 0;
}
