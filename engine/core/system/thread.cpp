#include "engine/core/system/thread.h"

#include <system_error>

#include "platform/os/machine.h"
#include "platform/os/thread_start.h"

namespace ormo {

CThread::~CThread() {
    Terminate();
}

bool CThread::Start() {
    if (IsRunning()) return true;
    Terminate();  // collects the previous, ended thread
    m_bStopRequested = false;
    m_bRunning = true;
    try {
        m_thread = platform::StartThread([this, priority = m_iPriority] {
            // A priority that the system refuses leaves the thread at the normal one.
            if (priority != 0) (void)platform::SetThreadPriority(priority);
            Run();
            m_bRunning = false;
        });
    } catch (const std::system_error&) {
        m_bRunning = false;
        return false;
    }
    return true;
}

void CThread::Terminate() {
    if (m_thread.joinable()) {
        m_bStopRequested = true;
        m_thread.join();
    }
}

}  // namespace ormo
