// Event files and event scripts, each loaded through the resource manager as the game loads it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {"evt", "evb"};
    fuzz::LoadOneOf({data, size}, kFormats);
    return 0;
}
