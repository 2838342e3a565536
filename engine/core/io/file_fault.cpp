#include "engine/core/io/file_fault.h"

#include "engine/core/io/stream_manager.h"
#include "platform/os/file_system.h"

namespace ormo {

std::string DescribeFileFault(std::string_view name) {
    if (const auto bytes = GetSystemPtr<CStreamManager>()->ReadFile(name))
        return bytes->empty() ? "is empty" : "is damaged";
    return platform::DescribeUnreadable(name).value_or(std::string(kFileMissing));
}

}  // namespace ormo
