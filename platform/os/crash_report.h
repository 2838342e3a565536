/// When the process crashes, writes a minidump "errorlog001.dmp" (the first number from 1 to 500 whose file doesn't
/// exist yet; none when all do) and appends a report to "errorlog.txt": what failed where, the dump's path, the
/// machine, the registers, the code bytes, the stack and the loaded modules. The process then dies of its signal, as
/// it would have.
///
/// The first thread to crash reports; any other that crashes meanwhile waits in the handler until the report and the
/// dump are written. What a file won't take (a full disk, a size limit) is said on stderr: the report from the first
/// byte that its file refused, and the reason. A dump that could not be written whole is removed.
#pragma once

#include <string_view>

namespace platform {

/// Call it once, on the main thread. It reports the overflow of the main thread's stack and of each thread's that
/// `StartThread` (platform/os/thread_start.h) started. An empty `folder` is the executable's.
void InstallCrashHandler(std::string_view folder = {});

}  // namespace platform
