// Chunk streams (clumps, worlds, animations, splines, texture dictionaries and animation databases) and the
// other mesh formats, each loaded through the resource manager as the game loads it.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {"dff", "bsp", "anm", "spl", "rws", "adb", "xdb", "ysp"};
    fuzz::LoadOneOf({data, size}, kFormats);
    return 0;
}
