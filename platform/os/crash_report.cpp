// Everything below InstallCrashHandler's own work runs in a signal handler: no allocation, no locks, no stdio.

#include "platform/os/crash_report.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <pwd.h>
#include <setjmp.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <typeinfo>

#include "platform/os/contract.h"
#include "platform/os/machine.h"
#include "platform/os/memory_map.h"
#include "platform/os/minidump.h"
#include "platform/os/thread_start.h"

namespace platform {
namespace {

constexpr std::array kFatalSignals{SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGABRT};
constexpr size_t kCodeBytes = 16;
constexpr size_t kStackWords = 2048;
constexpr size_t kWordsPerLine = 8;
constexpr uintptr_t kStackGuardReach = 4096;  // A fault this near the stack pointer is an overflow.
constexpr greg_t kWriteFaultBit = 2;
constexpr int kProcessorType = 8664;
constexpr int kMaxDumps = 500;
constexpr std::string_view kUnknown = "Unknown";

/// What can't be asked for safely once the process has crashed.
struct Setting {
    std::string reportPath;
    std::string dumpPrefix;  // the folder's full path and "errorlog"
    std::string executable{kUnknown};
    std::string user{kUnknown};
    long processors = 0;
    uint64_t megabytes = 0;
    long secondsEastOfUtc = 0;
    std::array<struct sigaction, NSIG> previousActions{};
};

const Setting* g_setting = nullptr;
/// Held here, where a leak check sees it, though nothing reads it.
const CSignalStack* g_mainSignalStack = nullptr;
/// The path of the minidump that this crash wrote; empty when none.
char g_dumpPath[PATH_MAX];

struct Number {
    uint64_t value;
    int base = 10;
    size_t digits = 1;
};

Number Hex(uint64_t value, size_t digits = 8) {
    return {value, 16, digits};
}

Number Decimal(int64_t value, size_t digits = 1) {
    return {static_cast<uint64_t>(value), 10, digits};
}

/// The reason that errno `error` gives, or `fallback` for 0.
std::string_view DescribeError(int error, std::string_view fallback) {
    const char* reason = error != 0 ? strerrordesc_np(error) : nullptr;
    return reason ? std::string_view(reason) : fallback;
}

/// Writes all of `text` to a regular file; 0, or the errno of the write that failed, with what is left of `text`.
int WriteWhole(int file, std::string_view& text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

/// Standard error while a crash is reported. It may be a pipe, a terminal or a socket that nobody reads, so the crash
/// waits on it kMostSeconds in all at most: what it hasn't taken by then, or can't take at all, is dropped.
class CStandardError {
public:
    static constexpr int64_t kMostSeconds = 5;

    /// Non-blocking until Release, which gives it back the mode it had.
    void Take() {
        m_flags = fcntl(STDERR_FILENO, F_GETFL);
        if (m_flags >= 0 && !(m_flags & O_NONBLOCK)) fcntl(STDERR_FILENO, F_SETFL, m_flags | O_NONBLOCK);
    }
    void Release() {
        if (m_flags >= 0 && !(m_flags & O_NONBLOCK)) fcntl(STDERR_FILENO, F_SETFL, m_flags);
        m_flags = -1;
    }

    void Write(std::string_view text) {
        while (!text.empty() && !m_isDeaf) {
            const ssize_t written = write(STDERR_FILENO, text.data(), text.size());
            if (written > 0) {
                text.remove_prefix(static_cast<size_t>(written));
            } else if (written < 0 && errno == EINTR) {
                continue;
            } else if (written < 0 && errno == EAGAIN) {
                m_isDeaf = !WaitForRoom();
            } else {
                m_isDeaf = true;
            }
        }
    }

private:
    static int64_t GetMilliseconds() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
    }

    /// False once the crash has waited all it may.
    bool WaitForRoom() {
        if (m_waitLeft <= 0) return false;
        const int64_t start = GetMilliseconds();
        pollfd room{.fd = STDERR_FILENO, .events = POLLOUT, .revents = 0};
        const int ready = poll(&room, 1, static_cast<int>(m_waitLeft));
        m_waitLeft -= std::max<int64_t>(GetMilliseconds() - start, 1);
        return ready > 0 || (ready < 0 && errno == EINTR);
    }

    int m_flags = -1;
    int64_t m_waitLeft = kMostSeconds * 1000;  // milliseconds
    bool m_isDeaf = false;
};

CStandardError g_standardError;

void SayOnStandardError(std::string_view what, std::string_view path, std::string_view reason) {
    for (std::string_view part :
         {what, std::string_view(" "), path, std::string_view(": "), reason, std::string_view("\n")}) {
        g_standardError.Write(part);
    }
}

/// Unbuffered, so that a second crash loses nothing that was written. What the file won't take goes to stderr, after a
/// line that names the file and the reason.
class CReport {
public:
    /// `file` is -1 when it could not be opened; then the whole report goes to stderr.
    void Open(int file, std::string_view path) {
        m_file = file;
        m_path = path;
    }

    CReport& operator<<(std::string_view text) {
        if (m_file >= 0) {
            const int error = WriteWhole(m_file, text);
            if (error == 0) return *this;
            SayOnStandardError("Error writing exception report", m_path, DescribeError(error, kUnknown));
            close(m_file);
            m_file = -1;
        }
        // Onwards from the first byte that the file refused.
        g_standardError.Write(text);
        return *this;
    }
    CReport& operator<<(Number number) {
        char text[20];
        const size_t length = std::to_chars(text, std::end(text), number.value, number.base).ptr - text;
        const std::string_view zeros =
            std::string_view("00000000").substr(0, number.digits - std::min(number.digits, length));
        return *this << zeros << std::string_view(text, length);
    }

    /// Closes the file, and says so when what was written to it was lost there.
    void Close() {
        if (m_file < 0) return;
        if (close(m_file) != 0 && errno != EINTR) {
            SayOnStandardError("Error writing exception report", m_path, DescribeError(errno, kUnknown));
        }
        m_file = -1;
    }

private:
    int m_file = -1;
    std::string_view m_path;
};

/// Where the crash goes when its writer itself faults while it writes it: back to the step that it was on, which then
/// says so and stops. Armed only while a step runs.
sigjmp_buf g_stepJump;
volatile sig_atomic_t g_canJump = 0;
/// What the writer was writing, in words: "the stack dump".
const char* volatile g_step = "";
/// The fault of the writer's own, and its stack pointer.
siginfo_t g_ownFault{};
uintptr_t g_ownFaultStack = 0;

/// The uncaught C++ exception that the thread `g_thrower` ended the process on: its type, and what it said.
char g_exception[1024];
std::atomic<pid_t> g_thrower = 0;
std::atomic<bool> g_isExceptionDescribed = false;

/// False for memory that can't be read: the kernel, which copies it through a pipe, fails where we would fault.
template <class T>
bool ReadMemory(uintptr_t address, T& value) {
    int ends[2];
    if (pipe(ends) != 0) return false;
    const bool copied =
        syscall(SYS_write, ends[1], address, sizeof value) == sizeof value && read(ends[0], &value, sizeof value) > 0;
    close(ends[0]);
    close(ends[1]);
    return copied;
}

std::string_view GetFileName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

std::string_view DescribeFault(const siginfo_t& info, uintptr_t stackPointer) {
    const auto address = reinterpret_cast<uintptr_t>(info.si_addr);
    switch (info.si_signo) {
        case SIGSEGV:
            return address - (stackPointer - kStackGuardReach) < 2 * kStackGuardReach ? "a Stack Overflow"
                                                                                      : "an Access Violation";
        case SIGBUS: return info.si_code == BUS_ADRALN ? "a Datatype Misalignment" : "an In Page Error";
        case SIGILL: return info.si_code == ILL_PRVOPC ? "a Privileged Instruction" : "an Illegal Instruction";
        case SIGTRAP: return "a Breakpoint";
        case SIGFPE:
            switch (info.si_code) {
                case FPE_INTDIV: return "an Integer Divide by Zero";
                case FPE_INTOVF: return "an Integer Overflow";
                case FPE_FLTDIV: return "a Float Divide by Zero";
                case FPE_FLTOVF: return "a Float Overflow";
                case FPE_FLTUND: return "a Float Underflow";
                case FPE_FLTRES: return "a Float Inexact Result";
                case FPE_FLTINV: return "a Float Invalid Operation";
                case FPE_FLTSUB: return "a Array Bounds Exceeded";
            }
    }
    return "Unknown exception type";
}

/// A signal that no fault raised: one that a process sent, this one included, or that a timer and the like did.
bool WasSent(const siginfo_t& info) {
    return info.si_code <= 0;
}

bool IsFromOutside(const siginfo_t& info) {
    const bool hasSender = info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
    return hasSender && info.si_pid != getpid();
}

/// The abort of a thread that an exception escaped, once it is described.
bool IsUncaughtException(const siginfo_t& info) {
    return info.si_signo == SIGABRT && WasSent(info) && !IsFromOutside(info) && g_isExceptionDescribed &&
           g_thrower.load() == gettid();
}

/// What went wrong: the fault, an abort, or the signal and who sent it.
void WriteCause(CReport& report, const siginfo_t& info, uintptr_t stackPointer) {
    if (!WasSent(info)) {
        report << DescribeFault(info, stackPointer);
        return;
    }
    if (info.si_signo == SIGABRT && !IsFromOutside(info)) {
        report << "an Abort";
        return;
    }
    if (const char* name = sigabbrev_np(info.si_signo)) {
        report << "a SIG" << name;
    } else {
        report << "a signal " << Decimal(info.si_signo);
    }
    if (IsFromOutside(info)) {
        report << " sent by process " << Decimal(info.si_pid);
    } else {
        report << " sent by this process";
    }
}

void WriteLocalTime(CReport& report, std::time_t time) {
    using namespace std::chrono;
    const sys_seconds local{seconds(time + g_setting->secondsEastOfUtc)};
    const year_month_day date{floor<days>(local)};
    const hh_mm_ss clock{local - floor<days>(local)};
    report << Decimal(static_cast<unsigned>(date.month())) << "/" << Decimal(static_cast<unsigned>(date.day())) << "/"
           << Decimal(static_cast<int>(date.year())) << " " << Decimal(clock.hours().count(), 2) << ":"
           << Decimal(clock.minutes().count(), 2) << ":" << Decimal(clock.seconds().count() / 2 * 2, 2);
}

/// The code, g, f and stack segments share one register of the context.
Number GetSegment(const gregset_t& registers, int index) {
    return Hex(static_cast<uint16_t>(registers[REG_CSGSFS] >> 16 * index), 4);
}

void WriteSummary(CReport& report, const siginfo_t& info, const gregset_t& registers) {
    const auto instruction = static_cast<uintptr_t>(registers[REG_RIP]);
    const std::string_view program = GetFileName(g_setting->executable);
    report << "\r\n\r\n\r\n\r\n" << program.substr(0, program.rfind('.')) << " caused ";
    const bool isException = IsUncaughtException(info);
    if (isException) {
        report << "a C++ Exception";
    } else {
        WriteCause(report, info, registers[REG_RSP]);
    }
    report << " in module ";
    bool isInModule = false;
    ForEachMapping(0, [&](const MemoryMapping& mapping) {
        if (!mapping.IsFile() || !mapping.Contains(instruction)) return;
        report << GetFileName(mapping.path);
        isInModule = true;
    });
    report << (isInModule ? "" : kUnknown) << " at " << GetSegment(registers, 0) << ":" << Hex(instruction) << ".\r\n"
           << "Exception handler called in " << (gettid() == getpid() ? "Main Thread" : "Worker Thread") << ".\r\n"
           << (*g_dumpPath ? "Minidump information saved to " : "No minidump saved.") << g_dumpPath
           << "\r\nError occurred at ";
    WriteLocalTime(report, std::time(nullptr));
    report << ".\r\n"
           << g_setting->executable << ", run by " << g_setting->user << ".\r\n"
           << Decimal(g_setting->processors) << " processor(s), type " << Decimal(kProcessorType) << ".\r\n"
           << Number{g_setting->megabytes} << " MBytes physical memory.\r\n";
    // Only a page fault knows its address; a general protection fault (a non-canonical address) gives none.
    if (info.si_signo == SIGSEGV && (info.si_code == SEGV_MAPERR || info.si_code == SEGV_ACCERR)) {
        report << (registers[REG_ERR] & kWriteFaultBit ? "Write to" : "Read from") << " location "
               << Hex(reinterpret_cast<uintptr_t>(info.si_addr)) << " caused an access violation.\r\n";
    }
    if (isException) report << "Uncaught exception: " << std::string_view(g_exception) << "\r\n";
}

/// Each general register in its full 64 bits. The data segments are always 0.
void WriteRegisters(CReport& report, const gregset_t& r) {
    report << "\r\nRegisters:\r\n";
    report << "EAX=" << Hex(r[REG_RAX]) << " CS=" << GetSegment(r, 0) << " EIP=" << Hex(r[REG_RIP])
           << " EFLGS=" << Hex(r[REG_EFL]) << "\r\n";
    report << "EBX=" << Hex(r[REG_RBX]) << " SS=" << GetSegment(r, 3) << " ESP=" << Hex(r[REG_RSP])
           << " EBP=" << Hex(r[REG_RBP]) << "\r\n";
    report << "ECX=" << Hex(r[REG_RCX]) << " DS=0000 ESI=" << Hex(r[REG_RSI]) << " FS=" << GetSegment(r, 2) << "\r\n";
    report << "EDX=" << Hex(r[REG_RDX]) << " ES=0000 EDI=" << Hex(r[REG_RDI]) << " GS=" << GetSegment(r, 1) << "\r\n";
}

void WriteCodeBytes(CReport& report, uintptr_t instruction) {
    report << "Bytes at CS:EIP:\r\n";
    for (size_t i = 0; i < kCodeBytes; ++i) {
        uint8_t byte = 0;
        ReadMemory(instruction + i, byte) ? report << Hex(byte, 2) << " " : report << "?? ";
    }
}

/// Up to the stack's top, where reading fails.
void WriteStack(CReport& report, uintptr_t stackPointer) {
    report << "\r\nStack dump:\r\n";
    size_t count = 0;
    for (uint32_t word = 0; count < kStackWords && ReadMemory(stackPointer + count * sizeof word, word); ++count) {
        if (count > 0) report << (count % kWordsPerLine ? " " : "\r\n");
        if (count % kWordsPerLine == 0) report << Hex(stackPointer + count * sizeof word) << ": ";
        report << Hex(word);
    }
    report << (count > 0 ? "\r\n" : "Exception encountered during stack dump.\r\n");
}

/// An ELF image has no time stamp, so that column is 0. A module begins with its file's first page: a later part may
/// hold an image of its own as data.
void WriteModules(CReport& report) {
    report << "\r\n\tModule list: names, addresses, sizes, time stamps and file times:\r\n";
    ForEachMapping(0, [&](const MemoryMapping& mapping) {
        std::array<char, 4> magic{};
        if (!mapping.IsFile() || mapping.offset != 0 || !ReadMemory(mapping.start, magic) ||
            magic != std::array{'\177', 'E', 'L', 'F'}) {
            return;
        }
        struct stat file {};
        const bool exists = stat(mapping.path.data(), &file) == 0;
        report << mapping.path << ", loaded at 0x" << Hex(mapping.start) << " - " << Decimal(file.st_size)
               << " bytes - " << Hex(0);
        if (exists) WriteLocalTime(report << " - file date is ", file.st_mtime);
        report << "\r\n";
    });
}

/// Runs `write` as the step of the crash path that `step` names. A fault of the writer's own on the way comes back
/// here, where `onFault` says so; false then.
template <class Write, class OnFault>
bool RunStep(const char* step, Write write, OnFault onFault) {
    g_step = step;
    if (sigsetjmp(g_stepJump, 1) != 0) {
        g_canJump = 0;
        onFault();
        return false;
    }
    g_canJump = 1;
    write();
    g_canJump = 0;
    return true;
}

CReport g_report;

void WriteCrashReport(const siginfo_t& info, const gregset_t& registers) {
    const std::string_view path = g_setting->reportPath;
    // A FIFO in the report's place would stop the dying process for good.
    int file = open(path.data(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0600);
    std::string_view reason = file < 0 ? DescribeError(errno, kUnknown) : "";
    if (struct stat status{}; file >= 0 && (fstat(file, &status) != 0 || !S_ISREG(status.st_mode))) {
        close(file);
        file = -1;
        reason = "not a regular file";
    }
    if (file < 0) SayOnStandardError("Error creating exception report", path, reason);
    g_report.Open(file, path);
    // Each part in turn; the last line says that the report is whole, or where and why it stops short.
    const bool isWhole = RunStep(
        "its summary",
        [&] {
            WriteSummary(g_report, info, registers);
            g_step = "the registers";
            WriteRegisters(g_report, registers);
            g_step = "the code bytes";
            WriteCodeBytes(g_report, registers[REG_RIP]);
            g_step = "the stack dump";
            WriteStack(g_report, registers[REG_RSP]);
            g_step = "the module list";
            WriteModules(g_report);
        },
        [] {
            g_report << "\r\n\r\nThe report stops here: its writer met ";
            WriteCause(g_report, g_ownFault, g_ownFaultStack);
            g_report << " while it wrote " << std::string_view(g_step) << ".\r\n";
        });
    if (isWhole) g_report << "End of the report.\r\n";
    g_report.Close();
}

/// The dump being written, until it is done: its file, and its path.
int g_dumpFile = -1;
char g_dumpBeingWritten[PATH_MAX];

/// Where the writer faulted while it wrote the dump: the dump goes, and stderr says why.
void AbandonMiniDump() {
    StopMiniDumpWriter();
    if (g_dumpFile < 0) return;
    close(g_dumpFile);
    g_dumpFile = -1;
    unlink(g_dumpBeingWritten);
    CReport said;  // stderr
    said << "Error writing minidump " << std::string_view(g_dumpBeingWritten) << ": its writer met ";
    WriteCause(said, g_ownFault, g_ownFaultStack);
    said << "\n";
}

/// "errorlog001.dmp" and on, in the first number whose file doesn't exist yet. Remembers its path once it is written
/// whole; a dump that could not be is removed, and stderr says why.
void WriteMiniDump(const siginfo_t& info, const ucontext_t& context) {
    *g_dumpPath = '\0';
    char* const path = g_dumpBeingWritten;
    const std::string_view prefix = g_setting->dumpPrefix;
    constexpr std::string_view kExtension = ".dmp";
    if (prefix.size() + 3 + kExtension.size() >= sizeof g_dumpBeingWritten) return;
    for (int number = 1; number <= kMaxDumps; ++number) {
        char* at = std::copy(prefix.begin(), prefix.end(), path);
        for (int digit = 100; digit > 0; digit /= 10) *at++ = static_cast<char>('0' + number / digit % 10);
        *std::copy(kExtension.begin(), kExtension.end(), at) = '\0';
        const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) {
            SayOnStandardError("Error creating minidump", path, DescribeError(errno, kUnknown));
            return;
        }
        g_dumpFile = file;
        int error = 0;
        bool written = WriteMiniDumpFile(file, info, context, error);
        g_dumpFile = -1;
        if (close(file) != 0 && errno != EINTR && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            unlink(path);
            SayOnStandardError("Error writing minidump", path,
                               error < 0 ? "its writer didn't finish it in time, and was stopped"
                                         : DescribeError(error, "its writer ended before the dump was done"));
            return;
        }
        std::copy(path, path + sizeof g_dumpBeingWritten, g_dumpPath);
        return;
    }
}

/// The thread that reports the crash while it does, then kReported. A futex's word.
std::atomic<pid_t> g_reporter = 0;
constexpr pid_t kReported = -1;
static_assert(sizeof g_reporter == sizeof(int) && std::atomic<pid_t>::is_always_lock_free);

/// Lets the fatal signals in again on this thread, which the handler's mask keeps out.
void UnblockFatalSignals() {
    sigset_t fatal;
    sigemptyset(&fatal);
    for (const int signal : kFatalSignals) sigaddset(&fatal, signal);
    sigprocmask(SIG_UNBLOCK, &fatal, nullptr);
}

/// Until the thread that reports a crash is done, so that a crash of another thread, which would end the process
/// when its handler returns, takes nothing of the report or the dump with it. The report is bounded (the dump's
/// child, stderr); this holds a minute at most all the same.
void HoldUntilReported() {
    constexpr time_t kMostSeconds = 60;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const time_t end = now.tv_sec + kMostSeconds;
    for (pid_t reporter; (reporter = g_reporter.load()) != kReported && now.tv_sec < end;) {
        const timespec left{.tv_sec = end - now.tv_sec, .tv_nsec = 0};
        syscall(SYS_futex, reinterpret_cast<int*>(&g_reporter), FUTEX_WAIT_PRIVATE, reporter, &left, nullptr, 0);
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
}

/// Writes the dump and the report, waiting on nothing beyond a bound.
void ReportCrash(const siginfo_t& info, const ucontext_t& crash) {
    // A write past the file-size limit, to a pipe that nobody reads or to a terminal from the background, then fails
    // and is said, rather than ending or stopping the process before its report is done.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (const int signal : {SIGXFSZ, SIGPIPE, SIGTTOU}) sigaction(signal, &ignore, nullptr);
    g_standardError.Take();
    // A fault of the writer's own now comes back to the handler, which tells it where the writer was.
    UnblockFatalSignals();
    RunStep(
        "the minidump", [&] { WriteMiniDump(info, crash); }, AbandonMiniDump);
    WriteCrashReport(info, crash.uc_mcontext.gregs);
    g_standardError.Release();
}

void HandleCrash(int signal, siginfo_t* info, void* context) {
    const pid_t self = gettid();
    pid_t reporter = 0;
    if (g_reporter.compare_exchange_strong(reporter, self)) {
        ReportCrash(*info, *static_cast<ucontext_t*>(context));
        g_reporter.store(kReported);
        syscall(SYS_futex, reinterpret_cast<int*>(&g_reporter), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    } else if (reporter != self) {
        // A fault of a thread that waits here comes back here too, rather than ending the process under the report.
        UnblockFatalSignals();
        HoldUntilReported();
    } else if (IsFromOutside(*info)) {
        // Sent to the reporter by another process, as a second kill: the first is being reported.
        return;
    } else if (g_canJump) {
        // The reporter's own fault.
        g_canJump = 0;
        g_ownFault = *info;
        g_ownFaultStack = static_cast<uintptr_t>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RSP]);
        siglongjmp(g_stepJump, 1);
    }
    // A fault comes again by itself when the handler returns; a trap or a signal that was sent doesn't. A signal that
    // was ignored when the process started ends it all the same: a crash that was reported goes no further.
    struct sigaction next = g_setting->previousActions[signal];
    if (!(next.sa_flags & SA_SIGINFO) && next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
    sigaction(signal, &next, nullptr);
    if (WasSent(*info) || signal == SIGTRAP) raise(signal);
}

/// The exception that this thread threw last, while it is on its way: where one meets a function that lets none
/// through, it ends the process there without having been caught, and only this knows it.
thread_local struct {
    void* object = nullptr;
    const std::type_info* type = nullptr;
} t_thrown;

/// "std::length_error: its text", with what would break a line of the report made spaces, cut to the buffer.
void DescribeCurrentException() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string_view what;
    if (type) {
        try {
            throw;
        } catch (const std::exception& exception) {
            what = exception.what();
        } catch (...) {
        }
    } else if (std::uncaught_exceptions() > 0 && t_thrown.type) {
        type = t_thrown.type;
        void* object = t_thrown.object;
        if (typeid(std::exception).__do_catch(type, &object, 1)) what = static_cast<std::exception*>(object)->what();
    } else {
        return;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
    const std::string_view name = demangled ? demangled : type->name();
    char* at = g_exception;
    char* const end = g_exception + sizeof g_exception - 1;
    for (const std::string_view part : {name, what.empty() ? "" : std::string_view(": "), what}) {
        for (const char letter : part) {
            if (at == end) break;
            *at++ = static_cast<unsigned char>(letter) < ' ' || letter == '\x7F' ? ' ' : letter;
        }
    }
    *at = '\0';
    std::free(demangled);
    g_isExceptionDescribed = true;
}

}  // namespace

void NoteThrown(void* object, const std::type_info* type);

void CrashOnUncaughtException() {
    // The first thread that meets one is reported; another aborts as well, and waits for that report.
    if (pid_t none = 0; g_thrower.compare_exchange_strong(none, gettid())) DescribeCurrentException();
    std::abort();
}

void InstallCrashHandler(std::string_view folder) {
    ORMO_CHECK_MAIN_THREAD();
    ORMO_CHECK_MSG(!g_setting, "the crash handler is installed already");
    // Never destroyed: the process may crash in a static destructor.
    Setting& setting = *new Setting;
    g_setting = &setting;
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) setting.executable = executable;
    const std::filesystem::path place = folder.empty() ? executable.parent_path() : std::filesystem::path(folder);
    setting.reportPath = place / "errorlog.txt";
    setting.dumpPrefix = (std::filesystem::absolute(place, error).lexically_normal() / "errorlog").string();
    if (const passwd* user = getpwuid(getuid())) setting.user = user->pw_name;
    setting.processors = sysconf(_SC_NPROCESSORS_ONLN);
    setting.megabytes = (GetPhysicalMemory().total + (1 << 20) - 1) >> 20;
    const std::time_t now = std::time(nullptr);
    if (std::tm local{}; localtime_r(&now, &local)) setting.secondsEastOfUtc = local.tm_gmtoff;
    PrepareMiniDump();

    // The main thread's, never freed either; each thread of StartThread has one of its own.
    g_mainSignalStack = new CSignalStack;
    struct sigaction action {};
    action.sa_sigaction = HandleCrash;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // A fault of the reporting thread itself then ends the process at once, with what was written kept.
    for (const int signal : kFatalSignals) sigaddset(&action.sa_mask, signal);
    for (const int signal : kFatalSignals) sigaction(signal, &action, &setting.previousActions[signal]);
    std::set_terminate(CrashOnUncaughtException);
}

void SayOnStandardErrorAtTheEnd(std::string_view text) {
    CStandardError said;
    said.Take();
    said.Write(text);
    said.Release();
}

void NoteThrown(void* object, const std::type_info* type) {
    t_thrown = {object, type};
}

}  // namespace platform

// Every exception of the process, whoever throws it, passes here on its way to the C++ library's own: this definition,
// linked into the executable with the crash handler, comes first for every caller.
namespace __cxxabiv1 {
extern "C" {
void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*)) {
    using Throw = void(void*, std::type_info*, void (*)(void*));
    static Throw* const next = reinterpret_cast<Throw*>(dlsym(RTLD_NEXT, "__cxa_throw"));
    platform::NoteThrown(object, type);
    if (next) next(object, type, destroy);
    std::abort();
}
}
}  // namespace __cxxabiv1
