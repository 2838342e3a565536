/// When the process crashes, writes a minidump "errorlog001.dmp" (the first number from 1 to 500 whose file doesn't
/// exist yet; none when all do) and appends a report to "errorlog.txt": what failed where, the dump's path, the
/// machine, the registers, the code bytes, the stack and the loaded modules. The process then dies of its signal, as
/// it would have.
///
/// The first thread to crash reports; any other that crashes meanwhile waits in the handler until the report and the
/// dump are written. What a file won't take (a full disk, a size limit) is said on stderr: the report from the first
/// byte that its file refused, and the reason. A dump that could not be written whole is removed.
///
/// The crash waits on no one beyond a bound: stderr (a pipe nobody reads) a few seconds in all, the dump's child half
/// a minute; what they don't take is dropped. The report ends with "End of the report."; one that its writer's own
/// fault cut short ends with a line that says where instead, and a dump that such a fault cut short is removed.
#pragma once

#include <string_view>

namespace platform {

/// Call it once, on the main thread. It reports the overflow of the main thread's stack and of every other thread's
/// (platform/os/thread_start.h says which have a stack to report it from). An empty `folder` is the executable's.
/// From then on an exception that nobody catches, on any thread, goes to CrashOnUncaughtException.
void InstallCrashHandler(std::string_view folder = {});

/// Ends the process by the crash report for the exception that nobody caught (the one being handled, or the one that
/// this thread threw and that met a function letting none through): "a C++ Exception", with its type and what it
/// says. Where there is none, it is an abort. What std::terminate runs once the handler is installed; a terminate
/// handler of the program's own may end with it.
[[noreturn]] void CrashOnUncaughtException();

/// Writes `text` to stderr as the crash does: for the last words of a process that ends, which a pipe that nobody reads
/// holds a few seconds at most; what it hasn't taken by then is dropped.
void SayOnStandardErrorAtTheEnd(std::string_view text);

}  // namespace platform
