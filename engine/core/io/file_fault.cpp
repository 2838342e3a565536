#include "engine/core/io/file_fault.h"

#include "engine/core/io/stream_manager.h"
#include "engine/core/io/text.h"
#include "platform/os/file_system.h"

namespace ormo {

std::string DescribeFileFault(std::string_view name) {
    if (const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(name))
        return std::string(bytes->empty() ? "is empty" : kFileDamaged);
    // A stream counts its bytes in 32 bits, so a larger file is never opened, and it isn't missing either.
    if (const auto info = platform::GetFileInfo(name); info && !info->isFolder && info->size > kLargestStreamBytes) {
        return Format("is too large: it holds %llu bytes, and a file may hold at most %llu",
                      static_cast<unsigned long long>(info->size),
                      static_cast<unsigned long long>(kLargestStreamBytes));
    }
    return platform::DescribeUnreadable(name).value_or(std::string(kFileMissing));
}

}  // namespace ormo
