/// For tests of files that are in the way: work run on a thread of its own, so that what might wait for ever fails at
/// a deadline instead of hanging; and the file modes that bind a user made to bind the superuser, whom tests run as.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <iterator>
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

/// While it exists, the thread that made it reads, writes and lists only what the file modes let its user: the
/// privileges to pass them by are out of force for this thread alone, and come back when it goes. For a user without
/// them it changes nothing.
class CBoundByFileModes {
public:
    CBoundByFileModes() {
        if (syscall(SYS_capget, &m_header, m_kept) != 0) return;
        __user_cap_data_struct bound[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_kept), std::end(m_kept), bound);
        for (const int privilege : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            bound[CAP_TO_INDEX(privilege)].effective &= ~CAP_TO_MASK(privilege);
        }
        m_bound = syscall(SYS_capset, &m_header, bound) == 0;
    }
    CBoundByFileModes(const CBoundByFileModes&) = delete;
    CBoundByFileModes& operator=(const CBoundByFileModes&) = delete;
    ~CBoundByFileModes() {
        if (m_bound) syscall(SYS_capset, &m_header, m_kept);
    }

    /// False when the privileges could not be put out of force.
    bool IsBound() const { return m_bound; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};  // 0: the calling thread
    __user_cap_data_struct m_kept[_LINUX_CAPABILITY_U32S_3]{};
    bool m_bound = false;
};

}  // namespace test
