// XML documents, read into the tree that scenes, templates and the game's data are read from.
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/xml/parser.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Start();
    const auto contents = ormo::CreateObject<ormo::CByteSeq>(std::vector<uint8_t>(data, data + size));
    ormo::CreateObject<ormo::CDOMParser>()->Parse("input.xml", contents);
    return 0;
}
