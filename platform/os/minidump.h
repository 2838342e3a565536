/// A minidump of this process, written when it crashes, in the documented layout that debuggers read as a core file
/// (`lldb --core FILE`). Its streams: the system, each thread with its registers and stack, the modules of the memory
/// map, the signal as the exception, the memory list, the process id and the memory map's text. Where the layout has
/// nothing for Linux, it follows what the debuggers expect of a Linux dump: the
/// platform id 0x8201, the signal's number and code as the exception's code and flags, a module's build id as its
/// CodeView record ("BpEL"), and the map as stream 0x47670009.
///
/// The dump is written from a child process that stops the other threads with ptrace and reads them while they stand
/// still; where no child can be started, the crashed thread writes it alone, with itself as the only thread. Either
/// way nothing allocates or locks, so it may run in a signal handler.
#pragma once

#include <signal.h>
#include <ucontext.h>

namespace platform {

/// Reads what can't be asked for safely after a crash: the kernel's name and version and the processors. Call it
/// once, before any crash.
void PrepareMiniDump();

/// Writes the dump into `file`, a new file open for writing, for the calling thread, which took the signal `info` in
/// `context`. False when the dump could not be written whole; then `error` holds the errno of the write that failed,
/// 0 when the child that wrote it ended before it was done, or -1 when it didn't answer in time (and was ended).
/// Waits on nothing beyond a bound: a child that hasn't answered in time is stopped, and the dump has failed.
[[nodiscard]] bool WriteMiniDumpFile(int file, const siginfo_t& info, const ucontext_t& context, int& error);

/// Stops the child of a dump that WriteMiniDumpFile left unfinished (its caller faulted while it waited), if one runs.
void StopMiniDumpWriter();

}  // namespace platform
