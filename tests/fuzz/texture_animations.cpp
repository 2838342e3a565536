// Texture animations, whose pages name other files. Loaded through the resource manager, as the game loads them.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    fuzz::LoadAs("txa", fuzz::Bytes(data, size));
    return 0;
}
