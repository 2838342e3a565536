/// The signals that ask a program to end (SIGINT, SIGTERM, SIGHUP) become a request that the main loop reads, so that
/// a run ends through its own way out and can say how it ended. A second such signal ends the process at once, as the
/// signal's own action would, so that a game that no longer reads the request can still be ended.
#pragma once

#include <string>

namespace platform {

/// Once, on the main thread, before any library sets handlers of its own.
void InstallStopSignalHandlers();

/// The first stop signal that came, or 0 while none has. Safe on any thread.
int GetStopSignal();

/// "SIGTERM" and the like; "signal N" for one without a name.
std::string DescribeSignal(int signal);

}  // namespace platform
