#include "engine/core/io/file_fault.h"

#include "engine/core/io/stream_manager.h"
#include "platform/os/file_system.h"

namespace ormo {

std::string DescribeFileFault(std::string_view name) {
    if (const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(name))
        return std::string(bytes->empty() ? "is empty" : kFileDamaged);
    return platform::DescribeUnreadable(name).value_or(std::string(kFileMissing));
}

}  // namespace ormo
