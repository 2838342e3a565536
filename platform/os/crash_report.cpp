// Everything below InstallCrashHandler's own work runs in a signal handler: no allocation, no locks, no stdio.

#include "platform/os/crash_report.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <pwd.h>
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
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>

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

/// Writes all of `text`; 0, or the errno of the write that failed, with what is left of `text`.
int WriteWhole(int file, std::string_view& text) {
    while (!text.empty()) {
        const ssize_t written = write(file, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : EIO;
        text.remove_prefix(static_cast<size_t>(written));
    }
    return 0;
}

void SayOnStandardError(std::string_view what, std::string_view path, std::string_view reason) {
    for (std::string_view part :
         {what, std::string_view(" "), path, std::string_view(": "), reason, std::string_view("\n")}) {
        WriteWhole(STDERR_FILENO, part);
    }
}

/// Unbuffered, so that a second crash loses nothing that was written. What the file won't take goes to stderr, after a
/// line that names the file and the reason.
class CReport {
public:
    /// `file` is -1 when it could not be opened; then the whole report goes to stderr.
    CReport(int file, std::string_view path) : m_file(file < 0 ? STDERR_FILENO : file), m_path(path) {}

    CReport& operator<<(std::string_view text) {
        if (m_file != STDERR_FILENO) {
            const int error = WriteWhole(m_file, text);
            if (error == 0) return *this;
            SayOnStandardError("Error writing exception report", m_path, DescribeError(error, kUnknown));
            m_file = STDERR_FILENO;
        }
        // Onwards from the first byte that the file refused.
        WriteWhole(m_file, text);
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
        if (m_file == STDERR_FILENO) return;
        if (close(m_file) != 0 && errno != EINTR) {
            SayOnStandardError("Error writing exception report", m_path, DescribeError(errno, kUnknown));
        }
        m_file = STDERR_FILENO;
    }

private:
    int m_file;
    std::string_view m_path;
};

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

/// What went wrong: the fault, an abort, or the signal and who sent it.
void WriteCause(CReport& report, const siginfo_t& info, uintptr_t stackPointer) {
    if (!WasSent(info)) {
        report << DescribeFault(info, stackPointer);
        return;
    }
    const bool hasSender = info.si_code == SI_USER || info.si_code == SI_QUEUE || info.si_code == SI_TKILL;
    const bool isFromOutside = hasSender && info.si_pid != getpid();
    if (info.si_signo == SIGABRT && !isFromOutside) {
        report << "an Abort";
        return;
    }
    if (const char* name = sigabbrev_np(info.si_signo)) {
        report << "a SIG" << name;
    } else {
        report << "a signal " << Decimal(info.si_signo);
    }
    if (isFromOutside) {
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
    WriteCause(report, info, registers[REG_RSP]);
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
    CReport report(file, path);
    WriteSummary(report, info, registers);
    WriteRegisters(report, registers);
    WriteCodeBytes(report, registers[REG_RIP]);
    WriteStack(report, registers[REG_RSP]);
    WriteModules(report);
    report.Close();
}

/// "errorlog001.dmp" and on, in the first number whose file doesn't exist yet. Remembers its path once it is written
/// whole; a dump that could not be is removed, and stderr says why.
bool WriteMiniDump(const siginfo_t& info, const ucontext_t& context) {
    *g_dumpPath = '\0';
    char path[PATH_MAX];
    const std::string_view prefix = g_setting->dumpPrefix;
    constexpr std::string_view kExtension = ".dmp";
    if (prefix.size() + 3 + kExtension.size() >= sizeof path) return false;
    for (int number = 1; number <= kMaxDumps; ++number) {
        char* at = std::copy(prefix.begin(), prefix.end(), path);
        for (int digit = 100; digit > 0; digit /= 10) *at++ = static_cast<char>('0' + number / digit % 10);
        *std::copy(kExtension.begin(), kExtension.end(), at) = '\0';
        const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (file < 0 && errno == EEXIST) continue;
        if (file < 0) {
            SayOnStandardError("Error creating minidump", path, DescribeError(errno, kUnknown));
            return false;
        }
        int error = 0;
        bool written = WriteMiniDumpFile(file, info, context, error);
        if (close(file) != 0 && errno != EINTR && written) {
            written = false;
            error = errno;
        }
        if (!written) {
            unlink(path);
            SayOnStandardError("Error writing minidump", path,
                               DescribeError(error, "its writer ended before the dump was done"));
            return false;
        }
        std::copy(path, std::end(path), g_dumpPath);
        return true;
    }
    return false;
}

/// The thread that reports the crash while it does, then kReported. A futex's word.
std::atomic<pid_t> g_reporter = 0;
constexpr pid_t kReported = -1;
static_assert(sizeof g_reporter == sizeof(int) && std::atomic<pid_t>::is_always_lock_free);

/// Until the thread that reports a crash is done, so that a crash of another thread, which would end the process
/// when its handler returns, takes nothing of the report or the dump with it. A report that never ends (a stderr that
/// takes nothing) holds it a minute at most, twice what the dump's child may take.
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

void HandleCrash(int signal, siginfo_t* info, void* context) {
    const pid_t self = gettid();
    pid_t reporter = 0;
    if (g_reporter.compare_exchange_strong(reporter, self)) {
        // A write past the file-size limit, or to a pipe that nobody reads, then fails and is said, rather than ending
        // the process before its report is done.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        for (const int signal : {SIGXFSZ, SIGPIPE}) sigaction(signal, &ignore, nullptr);
        const auto& crash = *static_cast<ucontext_t*>(context);
        WriteMiniDump(*info, crash);
        WriteCrashReport(*info, crash.uc_mcontext.gregs);
        g_reporter.store(kReported);
        syscall(SYS_futex, reinterpret_cast<int*>(&g_reporter), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
    } else if (reporter != self) {
        HoldUntilReported();
    }
    // A fault comes again by itself when the handler returns; a trap or a signal that was sent doesn't. A signal that
    // was ignored when the process started ends it all the same: a crash that was reported goes no further.
    struct sigaction next = g_setting->previousActions[signal];
    if (!(next.sa_flags & SA_SIGINFO) && next.sa_handler == SIG_IGN) next.sa_handler = SIG_DFL;
    sigaction(signal, &next, nullptr);
    if (WasSent(*info) || signal == SIGTRAP) raise(signal);
}

}  // namespace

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
}

}  // namespace platform
