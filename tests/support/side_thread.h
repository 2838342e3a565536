/// Work run on a thread of its own: so that a test of what might wait for ever fails at a deadline instead of hanging,
/// and so that the superuser, whom the tests run as, meets the file modes that bind a user.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>
#include <type_traits>

namespace test {

/// What `work` answers when it ends within the deadline; nothing when it waits, and then its thread is left to end
/// with the process. `work` owns what it reads: a test that goes on must not share anything with it.
template <class Work>
std::optional<std::invoke_result_t<Work>> WithinSeconds(Work work,
                                                        std::chrono::seconds deadline = std::chrono::seconds(10)) {
    std::packaged_task<std::invoke_result_t<Work>()> task(std::move(work));
    std::future result = task.get_future();
    std::thread(std::move(task)).detach();
    if (result.wait_for(deadline) != std::future_status::ready) return std::nullopt;
    return result.get();
}

/// From now on the calling thread reads, writes and lists only what the file modes let its user: the privileges to
/// pass them by are dropped for this thread alone. Call it on a thread of the test's own; for another user it changes
/// nothing. False when they could not be dropped.
inline bool HonourFileModes() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};  // 0: the calling thread
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, sets) != 0) return false;
    for (const int privilege : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
        sets[CAP_TO_INDEX(privilege)].effective &= ~CAP_TO_MASK(privilege);
    }
    return syscall(SYS_capset, &header, sets) == 0;
}

}  // namespace test
