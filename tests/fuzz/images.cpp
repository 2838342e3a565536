// Images: PNG and BMP, decoded from memory as the kit decodes a file.
#include "platform/kit/image.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr std::string_view kFormats[] = {"png", "bmp"};
    fuzz::Bytes bytes(data, size);
    const std::string_view format = fuzz::TakeFormat(bytes, kFormats);
    if (format == "png") kit::DecodePng(bytes);
    if (format == "bmp") kit::DecodeBmp(bytes);
    return 0;
}
