// XML documents, and the variables files that the game's data is written in.
#include <array>
#include <vector>

#include "engine/core/container/sequence.h"
#include "engine/core/xml/parser.h"
#include "game/base/data/variable_loader.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::array<std::string_view, 2> kFormats = {"xml", "variables"};
    fuzz::Start();
    fuzz::Bytes bytes(data, size);
    const std::string_view format = fuzz::TakeFormat(bytes, kFormats);
    if (format == "xml") {
        const auto contents = ormo::CreateObject<ormo::CByteSeq>(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        ormo::CreateObject<ormo::CParser>()->Parse("input.xml", contents);
    } else if (format == "variables") {
        ormo::CreateObject<ormo::CVariableLoader>()->LoadBuffer(fuzz::AsText(bytes));
    }
    return 0;
}
