#include "platform/os/crash_report.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <threads.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/thread_start.h"
#include "tests/platform/os/minidump_reader.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"
#include "tests/support/platform/uncaught.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::KilledBySignal;
using testing::Not;

constexpr uint64_t kMarker = 0x4B4E4952424C455A;  // "ZELBRINK"

void InstallAlone() {
    // A sanitizer's handler would turn the signal into an exit code.
    std::signal(SIGSEGV, SIG_DFL);
    InstallCrashHandler(".");
}

void WriteToAClosedPage() {
    *static_cast<volatile int*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) = 1;
}

/// A thread that waits, with 128 KiB of the marker on its stack, until the process dies. The dump writes the threads'
/// records just after this stack, so what it leaves unwritten there would hold the marker.
void StartAWaitingThread() {
    static std::atomic<bool> isWaiting;
    std::thread([] {
        volatile uint64_t marker[(128 << 10) / sizeof kMarker];
        for (volatile uint64_t& word : marker) word = kMarker;
        isWaiting = true;
        while (marker[0] == kMarker) pause();
    }).detach();
    while (!isWaiting) std::this_thread::yield();
}

std::atomic<int> g_depthLeft = 1 << 30;

/// Until the stack overflows.
int Recurse(const volatile char* caller) {
    volatile char frame[1024];
    frame[0] = static_cast<char>(caller[0] + 1);
    return --g_depthLeft == 0 ? frame[0] : Recurse(frame) + frame[0];
}

/// The signal of the dump in `path`, or 0 when it isn't a whole dump.
uint32_t ReadDumpedSignal(const fs::path& path) {
    const std::string bytes = test::ReadFile(path);
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    return dump.isWhole && dump.signature == 0x504D444D ? dump.exceptionCode : 0;
}

TEST(CrashReportDeathTest, EachCrashAppendsAReportAndStillKills) {
    EXPECT_EXIT((InstallAlone(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT((InstallAlone(), std::abort()), KilledBySignal(SIGABRT), "");

    const std::string report = test::ReadFile("errorlog.txt");
    const std::string folder = fs::current_path().string();
    for (const std::string& pattern :
         {std::string("test_platform_os caused an Access Violation in module test_platform_os at 0033:"),
          "Minidump information saved to " + folder +
              "/errorlog001.dmp\r\nError occurred at [0-9]+/[0-9]+/20[0-9]{2} "
              "[0-9:]{8}",
          std::string("Write to location [0-9a-f]+000 caused an access violation"),
          std::string("Bytes at CS:EIP:\r\n([0-9a-f]{2} ){16}\r\n"),
          std::string("Stack dump:\r\n[0-9a-f]+:( [0-9a-f]{8}){8}\r\n"),
          std::string("/libc[^,]*, loaded at 0x[0-9a-f]+ - [0-9]+ bytes"),
          "\r\n\r\n\r\n\r\ntest_platform_os caused an Abort in module (.|\r|\n)*Minidump information saved to " +
              folder + "/errorlog002.dmp\r\n"}) {
        EXPECT_THAT(report, ContainsRegex(pattern));
    }
    EXPECT_THAT(report, Not(HasSubstr("No minidump saved.")));
    EXPECT_EQ(ReadDumpedSignal("errorlog001.dmp"), uint32_t{SIGSEGV});
    EXPECT_EQ(ReadDumpedSignal("errorlog002.dmp"), uint32_t{SIGABRT});

    // The loader holds an image of itself as data, which is no module of its own.
    const std::string kGap = "\r\n\r\n\r\n\r\n";
    size_t reports = 0;
    for (size_t start = report.find(kGap); start != std::string::npos; ++reports) {
        start += kGap.size();
        const size_t end = report.find(kGap, start);
        std::istringstream lines(report.substr(start, end - start));
        std::set<std::string> modules;
        for (std::string line; std::getline(lines, line);) {
            const size_t at = line.find(", loaded at 0x");
            if (at == std::string::npos) continue;
            EXPECT_TRUE(modules.insert(line.substr(0, at)).second) << line;
        }
        EXPECT_THAT(modules, Contains(ContainsRegex("/ld-linux[^/]*$")));
        start = end;
    }
    EXPECT_EQ(reports, 2u);
}

TEST(CrashReportDeathTest, ASignalIgnoredWhenTheProcessStartedStillEndsItOnceReported) {
    for (const int signal : {SIGSEGV, SIGABRT, SIGTRAP}) {
        SCOPED_TRACE(signal);
        const auto crash = [signal] {
            // As a process that was started with the signal ignored has it.
            std::signal(signal, SIG_IGN);
            InstallCrashHandler(".");
            raise(signal);
            std::_Exit(0);
        };
        EXPECT_EXIT(crash(), KilledBySignal(signal), "");
    }
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr("errorlog003.dmp"));
}

TEST(CrashReportDeathTest, TheMinidumpHoldsEachThreadTheModulesAndTheFault) {
    EXPECT_EXIT((InstallAlone(), StartAWaitingThread(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), "");
    const std::string bytes = test::ReadFile("errorlog001.dmp");
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    ASSERT_TRUE(dump.isWhole);

    EXPECT_EQ(dump.signature, 0x504D444Du);  // "MDMP"
    EXPECT_EQ(dump.version & 0xFFFF, 0xA793u);
    EXPECT_THAT(dump.streamTypes, ElementsAre(7, 15, 3, 4, 6, 5, 0x47670009));
    EXPECT_EQ(dump.architecture, 9);  // AMD64
    EXPECT_EQ(dump.platform, 0x8201u);
    EXPECT_GT(dump.processors, 0);
    EXPECT_THAT(dump.system, testing::StartsWith("Linux "));
    EXPECT_GT(dump.processId, 0u);

    // The crashed thread comes first, and the exception has its context.
    ASSERT_EQ(dump.threads.size(), 2u);
    const test::DumpThread& crashed = dump.threads[0];
    EXPECT_EQ(crashed.id, dump.processId);
    EXPECT_EQ(dump.exceptionThread, crashed.id);
    EXPECT_EQ(dump.exceptionContextRva, crashed.contextRva);
    EXPECT_EQ(dump.exceptionCode, uint32_t{SIGSEGV});
    EXPECT_EQ(dump.exceptionFlags, uint32_t{SEGV_ACCERR});
    std::smatch location;
    const std::string report = test::ReadFile("errorlog.txt");
    ASSERT_TRUE(std::regex_search(report, location, std::regex("Write to location ([0-9a-f]+) caused")));
    EXPECT_EQ(dump.exceptionAddress, std::stoull(location[1], nullptr, 16));
    const test::DumpModule* module = dump.FindModule(crashed.instruction);
    ASSERT_NE(module, nullptr);
    EXPECT_THAT(module->path, testing::EndsWith("/test_platform_os"));
    EXPECT_EQ(fs::path(module->path), fs::read_symlink("/proc/self/exe"));
    const test::DumpRange* code = dump.FindMemory(crashed.instruction);
    ASSERT_NE(code, nullptr);
    EXPECT_GE(code->bytes.size(), 128u);

    for (const test::DumpThread& thread : dump.threads) test::ExpectWholeThread(dump, thread);
    const std::span<const uint8_t> waiting = dump.threads[1].stack;
    uint8_t marker[sizeof kMarker];
    std::memcpy(marker, &kMarker, sizeof marker);
    EXPECT_NE(std::search(waiting.begin(), waiting.end(), std::begin(marker), std::end(marker)), waiting.end());
    // The dump is far larger than its buffer, and what it leaves at zero says nothing of the memory before it.
    EXPECT_GT(bytes.size(), 2 * (64u << 10));
    ASSERT_GT(dump.zeroFields.size(), 10u);
    for (size_t i = 0; i < dump.zeroFields.size(); ++i) {
        const std::vector<uint8_t> field(dump.zeroFields[i].begin(), dump.zeroFields[i].end());
        EXPECT_EQ(field, std::vector<uint8_t>(field.size())) << "field " << i;
    }

    // Each module once, with its build id after the signature "BpEL" of a Linux dump.
    std::set<std::string> paths;
    for (const test::DumpModule& module : dump.modules) {
        EXPECT_TRUE(paths.insert(module.path).second) << module.path;
        EXPECT_GT(module.size, 0u) << module.path;
    }
    EXPECT_THAT(paths, Contains(ContainsRegex("/libc\\.so[^/]*$")));
    EXPECT_THAT(paths, Contains(ContainsRegex("/ld-linux[^/]*$")));
    ASSERT_EQ(module->codeView.size(), 4u + 20u);
    EXPECT_EQ(test::CDumpReader(module->codeView).ReadU32(), 0x4270454Cu);
    EXPECT_THAT(dump.memoryMap, HasSubstr("[stack]"));
}

TEST(CrashReportDeathTest, AnOverflowedStackIsDumpedFromItsDeepestFrames) {
    EXPECT_EXIT((InstallAlone(), Recurse("")), KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr(" caused a Stack Overflow in module "));
    const std::string bytes = test::ReadFile("errorlog001.dmp");
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    ASSERT_TRUE(dump.isWhole);
    ASSERT_EQ(dump.threads.size(), 1u);
    // The stack pointer stands in the stack's lowest page, or below it in the guard.
    const test::DumpThread& thread = dump.threads[0];
    EXPECT_GE(thread.stack.size(), 64u << 10);
    EXPECT_LT(thread.stackPointer, thread.stackStart + 4096);
    EXPECT_LT(thread.stackStart - std::min(thread.stackStart, thread.stackPointer), 64u << 10);
    EXPECT_NE(dump.FindModule(thread.instruction), nullptr);
}

/// A thread whose stack pointer was sent where nothing is mapped.
void PushOutsideEveryStack() {
    asm volatile("movq $0x1000, %%rsp\n\tpushq $0" ::: "memory");
}

TEST(CrashReportDeathTest, AThreadWhoseStackIsNotFoundHasNoStackInTheDump) {
    EXPECT_EXIT((InstallAlone(), PushOutsideEveryStack()), KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr("Exception encountered during stack dump."));
    const std::string bytes = test::ReadFile("errorlog001.dmp");
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    ASSERT_TRUE(dump.isWhole);
    // A reader takes a range of no bytes at position 0 for no memory, and any other as a region that is broken.
    ASSERT_FALSE(dump.threads.empty());
    const test::DumpThread& thread = dump.threads[0];  // the crashed one
    EXPECT_EQ(thread.stackPointer, 0x1000u);
    EXPECT_EQ(thread.stackStart, 0u);
    EXPECT_EQ(thread.stack.size(), 0u);
    EXPECT_EQ(thread.stackRva, 0u);
    EXPECT_EQ(dump.FindMemory(0), nullptr);
}

TEST(CrashReportDeathTest, AnOverflowedStackOfAnotherThreadIsReportedAndDumpedToo) {
    EXPECT_EXIT((InstallAlone(), StartThread([] { Recurse(""); }).join()), KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(test::ReadFile("errorlog.txt"),
                ContainsRegex(" caused a Stack Overflow in module [^\r]*\r\nException handler called in Worker Thread"
                              ".\r\nMinidump information saved to [^\r]*/errorlog001.dmp\r\n"));
    const std::string bytes = test::ReadFile("errorlog001.dmp");
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    ASSERT_TRUE(dump.isWhole);
    // The crashed thread first, and the main thread that waits for it (a sanitizer may add threads of its own).
    ASSERT_GE(dump.threads.size(), 2u);
    EXPECT_NE(dump.FindThread(dump.processId), nullptr);
    const test::DumpThread& thread = dump.threads[0];
    EXPECT_NE(thread.id, dump.processId);
    EXPECT_EQ(dump.exceptionThread, thread.id);
    EXPECT_LT(thread.stackPointer, thread.stackStart + 4096);
    EXPECT_NE(dump.FindModule(thread.instruction), nullptr);
}

/// Runs `body` on a thread that the C library starts, as a library that knows nothing of the game would.
template <class Body>
void RunOnAThreadOfTheCLibrary(Body body) {
    pthread_t thread{};
    ASSERT_EQ(pthread_create(
                  &thread, nullptr,
                  [](void* run) -> void* {
                      (*static_cast<Body*>(run))();
                      return nullptr;
                  },
                  &body),
              0);
    pthread_join(thread, nullptr);
}

/// As above, on a C11 thread, which the C library starts without pthread_create.
template <class Body>
void RunOnACThread(Body body) {
    thrd_t thread{};
    ASSERT_EQ(thrd_create(
                  &thread,
                  [](void* run) {
                      (*static_cast<Body*>(run))();
                      return 0;
                  },
                  &body),
              thrd_success);
    thrd_join(thread, nullptr);
}

/// The thread sanitizer doesn't know the C library's C11 threads, and can't run its checked code on them.
#ifdef __SANITIZE_THREAD__
constexpr size_t kKindsOfThread = 3;
#else
constexpr size_t kKindsOfThread = 4;
#endif

/// Each way a thread comes to be: the game's own, the C++ library's and the C library's two.
template <class Body>
void RunOnEachKindOfThread(Body body) {
    StartThread(body).join();
    std::thread(body).join();
    RunOnAThreadOfTheCLibrary(body);
    if (kKindsOfThread == 4) RunOnACThread(body);
}

TEST(SignalStack, EachThreadHasItsOwnUntilItEnds) {
    const auto current = [] {
        stack_t stack{};
        sigaltstack(nullptr, &stack);
        return stack;
    };
    const stack_t before = current();
    std::vector<stack_t> seen;
    std::mutex seeing;
    RunOnEachKindOfThread([&] {
        const stack_t stack = current();
        const std::lock_guard lock(seeing);
        seen.push_back(stack);
    });
    ASSERT_EQ(seen.size(), kKindsOfThread);
    for (const stack_t& stack : seen) {
        EXPECT_FALSE(stack.ss_flags & SS_DISABLE);
        EXPECT_EQ(stack.ss_size, CSignalStack::kSize);
        EXPECT_NE(stack.ss_sp, before.ss_sp);
    }
    {
        const CSignalStack own;
        EXPECT_NE(current().ss_sp, before.ss_sp);
    }
    EXPECT_EQ(current().ss_sp, before.ss_sp);
    EXPECT_EQ(current().ss_flags, before.ss_flags);
    // A thread's stack goes with it: a thousand threads, each of which would leave two mappings (the stack and its
    // guard), leave none (a sanitizer's own bookkeeping aside).
    const auto countMappings = [] {
        std::ifstream map("/proc/self/maps");
        return std::count(std::istreambuf_iterator<char>(map), {}, '\n');
    };
    const auto mappings = countMappings();
    for (int i = 0; i < 250; ++i) RunOnEachKindOfThread([] {});
    EXPECT_LT(countMappings(), mappings + 100);
}

TEST(CrashReportDeathTest, AnOverflowedStackOfAThreadThatTheGameDidNotStartIsReportedAndDumpedToo) {
    const struct {
        const char* what;
        void (*overflow)();
    } kCases[] = {
        {"std::thread, which the C++ library starts", [] { std::thread([] { Recurse(""); }).join(); }},
        {"pthread_create", [] { RunOnAThreadOfTheCLibrary([] { Recurse(""); }); }},
        {"thrd_create", [] { RunOnACThread([] { Recurse(""); }); }},
    };
    for (const auto& [what, overflow] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_EXIT((InstallAlone(), overflow()), KilledBySignal(SIGSEGV), "");
        EXPECT_THAT(test::ReadFile("errorlog.txt"),
                    ContainsRegex(" caused a Stack Overflow in module [^\r]*\r\nException handler called in Worker "
                                  "Thread.\r\nMinidump information saved to [^\r]*/errorlog001.dmp\r\n(.|\r|\n)*"
                                  "End of the report.\r\n$"));
        const std::string bytes = test::ReadFile("errorlog001.dmp");
        const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
        ASSERT_TRUE(dump.isWhole);
        ASSERT_FALSE(dump.threads.empty());
        EXPECT_NE(dump.threads[0].id, dump.processId);
        EXPECT_LT(dump.threads[0].stackPointer, dump.threads[0].stackStart + 4096);
        fs::remove("errorlog.txt");
        fs::remove("errorlog001.dmp");
    }
}

TEST(CrashReportDeathTest, WithFiveHundredDumpsThereNoneIsWritten) {
    for (int number = 1; number <= 500; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "errorlog%03d.dmp", number);
        test::WriteFile(name, "");
    }
    EXPECT_EXIT((InstallAlone(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr("Exception handler called in Main Thread.\r\n"
                                                          "No minidump saved.\r\nError occurred at "));
    EXPECT_FALSE(fs::exists("errorlog501.dmp"));
    EXPECT_EQ(fs::file_size("errorlog500.dmp"), 0u);
}

TEST(CrashReportDeathTest, TheDumpTakesTheFirstFreeNumber) {
    test::WriteFile("errorlog001.dmp", "");
    test::WriteFile("errorlog003.dmp", "");
    EXPECT_EXIT((InstallAlone(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), "");
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr("/errorlog002.dmp\r\n"));
    EXPECT_EQ(ReadDumpedSignal("errorlog002.dmp"), uint32_t{SIGSEGV});
    EXPECT_EQ(fs::file_size("errorlog003.dmp"), 0u);
}

/// How many times `text` holds `part`.
size_t Count(std::string_view text, std::string_view part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(CrashReportDeathTest, AThreadThatCrashesWhileAnotherIsReportedWaitsUntilTheReportAndDumpAreWhole) {
    const auto crash = [] {
        InstallAlone();
        // The second fault comes while the first one's dump is being written.
        std::jthread second = StartThread([] {
            while (!fs::exists("errorlog001.dmp")) std::this_thread::yield();
            WriteToAClosedPage();
        });
        StartThread(WriteToAClosedPage).join();
    };
    EXPECT_EXIT(crash(), KilledBySignal(SIGSEGV), "");

    const std::string report = test::ReadFile("errorlog.txt");
    EXPECT_EQ(Count(report, "Exception handler called in "), 1u);
    EXPECT_THAT(report, ContainsRegex("Minidump information saved to [^\r]*/errorlog001.dmp\r\n"));
    EXPECT_THAT(report, ContainsRegex("/ld-linux[^,]*, loaded at 0x[0-9a-f]+ - [0-9]+ bytes"));
    EXPECT_FALSE(fs::exists("errorlog002.dmp"));
    const std::string bytes = test::ReadFile("errorlog001.dmp");
    const test::MiniDump dump = test::ReadMiniDump(test::AsBytes(bytes));
    ASSERT_TRUE(dump.isWhole);
    // Both workers and the main thread, each with its stack.
    ASSERT_GE(dump.threads.size(), 3u);
    for (const test::DumpThread& thread : dump.threads) test::ExpectWholeThread(dump, thread);
    EXPECT_THAT(dump.modules, Contains(testing::Field(&test::DumpModule::path, ContainsRegex("/libc\\.so[^/]*$"))));
}

/// Takes what a death test's child writes to stderr, which a file-size limit would cut if it went to a file: as much
/// as `bytes` until the child ends.
class CStandardErrorPipe {
public:
    explicit CStandardErrorPipe(int bytes = 1 << 20) {
        EXPECT_EQ(pipe(m_ends), 0);
        fcntl(m_ends[0], F_SETPIPE_SZ, bytes);
        // A report that doesn't fit is cut rather than holding the child for good.
        fcntl(m_ends[1], F_SETFL, O_NONBLOCK);
    }
    ~CStandardErrorPipe() { close(m_ends[0]); }

    void TakeInChild() const { dup2(m_ends[1], STDERR_FILENO); }
    /// The end that it reads from, which the child holds too.
    int GetReadEnd() const { return m_ends[0]; }
    /// What the child wrote; call it once, after the child has ended.
    std::string Read() {
        close(m_ends[1]);
        std::string text;
        char chunk[4096];
        for (ssize_t size; (size = read(m_ends[0], chunk, sizeof chunk)) > 0;) text.append(chunk, size);
        return text;
    }

private:
    int m_ends[2] = {-1, -1};
};

/// As a full disk refuses what goes past `bytes` of each file.
void LimitFileSize(rlim_t bytes) {
    rlimit size{};
    getrlimit(RLIMIT_FSIZE, &size);
    size.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &size);
}

TEST(CrashReportDeathTest, WhatAFullDiskRefusesIsSaidOnStandardErrorAndNoDumpIsLeft) {
    // Bytes that the files may hold: none, and the start of the report.
    for (const rlim_t limit : {rlim_t{0}, rlim_t{1000}}) {
        SCOPED_TRACE(limit);
        CStandardErrorPipe said;
        const auto crash = [&] {
            InstallAlone();
            said.TakeInChild();
            LimitFileSize(limit);
            WriteToAClosedPage();
        };
        EXPECT_EXIT(crash(), KilledBySignal(SIGSEGV), "");
        EXPECT_FALSE(fs::exists("errorlog001.dmp"));
        const std::string written = test::ReadFile("errorlog.txt");
        EXPECT_EQ(written.size(), limit);
        const std::string text = said.Read();
        std::smatch reasons;
        ASSERT_TRUE(std::regex_search(text, reasons,
                                      std::regex("^Error writing minidump [^\n]*/errorlog001.dmp: File too large\n"
                                                 "Error writing exception report ./errorlog.txt: File too large\n")))
            << text.substr(0, 500);
        // The file and stderr hold the report between them, each byte once.
        const std::string report = written + reasons.suffix().str();
        EXPECT_THAT(report, testing::StartsWith("\r\n\r\n\r\n\r\ntest_platform_os caused an Access Violation"));
        EXPECT_THAT(report, HasSubstr("No minidump saved.\r\n"));
        EXPECT_THAT(report, ContainsRegex("Stack dump:\r\n([0-9a-f]+:( [0-9a-f]{8}){8}\r\n){16}"));
        EXPECT_THAT(report, ContainsRegex("/ld-linux[^,]*, loaded at 0x[0-9a-f]+ - [0-9]+ bytes[^\r]*\r\n"
                                          "End of the report.\r\n$"));
        fs::remove("errorlog.txt");
    }
    // Nor does a stderr that nobody reads end the process before the report is done.
    const auto unheard = [] {
        InstallAlone();
        int ends[2];
        if (pipe(ends) != 0) std::_Exit(1);
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        LimitFileSize(0);
        WriteToAClosedPage();
    };
    EXPECT_EXIT(unheard(), KilledBySignal(SIGSEGV), "");
    fs::remove("errorlog.txt");
    // With room again, the next crash takes the first number.
    EXPECT_EXIT((InstallAlone(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), Not(HasSubstr("Error")));
    EXPECT_THAT(test::ReadFile("errorlog.txt"), HasSubstr("/errorlog001.dmp\r\n"));
}

/// In a folder that doesn't exist, where neither the report nor the dump can be made: all goes to stderr.
void InstallWhereNothingCanBeWritten() {
    std::signal(SIGSEGV, SIG_DFL);
    InstallCrashHandler("./no such folder");
}

/// A crash held past this ends by the alarm's signal, which no crash gives.
constexpr unsigned kMostSecondsOfACrash = 30;

TEST(CrashReportDeathTest, AStandardErrorThatTakesNothingHoldsTheCrashNoLongerThanABound) {
    // The report goes to stderr, a pipe whose reader has gone...
    const auto gone = [] {
        alarm(kMostSecondsOfACrash);
        InstallWhereNothingCanBeWritten();
        int ends[2];
        if (pipe(ends) != 0) std::_Exit(1);
        close(ends[0]);
        dup2(ends[1], STDERR_FILENO);
        WriteToAClosedPage();
    };
    EXPECT_EXIT(gone(), KilledBySignal(SIGSEGV), "");
    // ... or one that is full, as a launcher's that stopped reading: what it took is the start of the report.
    CStandardErrorPipe said(4096);
    const auto full = [&] {
        alarm(kMostSecondsOfACrash);
        InstallWhereNothingCanBeWritten();
        said.TakeInChild();
        WriteToAClosedPage();
    };
    EXPECT_EXIT(full(), KilledBySignal(SIGSEGV), "");
    const std::string text = said.Read();
    EXPECT_GT(text.size(), 2048u);
    EXPECT_LE(text.size(), 4096u);
    EXPECT_THAT(text, testing::StartsWith("Error creating minidump "));
    EXPECT_THAT(text, HasSubstr("\nError creating exception report ./no such folder/errorlog.txt: No such file or "
                                "directory\n\r\n\r\n\r\n\r\ntest_platform_os caused an Access Violation"));
}

/// The process that `thread` started, or 0.
pid_t FindChildOf(pid_t thread) {
    std::ifstream children("/proc/self/task/" + std::to_string(thread) + "/children");
    pid_t child = 0;
    children >> child;
    return child;
}

void FaultThread(pid_t thread) {
    syscall(SYS_tgkill, getpid(), thread, SIGSEGV);
}

TEST(CrashReportDeathTest, AFaultOfItsWritersOwnIsSaidWhereItCameAndCostsNoMore) {
    // While the dump is written: its child waits to stop a thread that waits for a child of its own (vfork, which no
    // stop interrupts), and the writer waits for the dump's child. The dump goes, the report is whole.
    CStandardErrorPipe said;
    const auto duringTheDump = [&] {
        alarm(kMostSecondsOfACrash);
        InstallAlone();
        said.TakeInChild();
        std::thread([] {
            if (vfork() == 0) {
                alarm(10);
                pause();
                _exit(0);
            }
        }).detach();
        std::thread([writer = gettid()] {
            while (FindChildOf(writer) == 0) std::this_thread::yield();
            FaultThread(writer);
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        WriteToAClosedPage();
    };
    EXPECT_EXIT(duringTheDump(), KilledBySignal(SIGSEGV), "");
    EXPECT_FALSE(fs::exists("errorlog001.dmp"));
    const std::string report = test::ReadFile("errorlog.txt");
    EXPECT_THAT(report, HasSubstr("Exception handler called in Main Thread.\r\nNo minidump saved.\r\n"));
    EXPECT_THAT(report, EndsWith("\r\nEnd of the report.\r\n"));
    EXPECT_THAT(said.Read(), ContainsRegex("^Error writing minidump [^\n]*/errorlog001.dmp: its writer met a SIGSEGV "
                                           "sent by this process\n$"));

    // While the report is written, to a stderr that took 4096 bytes of it and then no more until the writer faulted:
    // the report says where it stopped, and goes no further.
    CStandardErrorPipe cut(4096);
    const auto duringTheReport = [&] {
        alarm(kMostSecondsOfACrash);
        InstallWhereNothingCanBeWritten();
        cut.TakeInChild();
        std::thread([writer = gettid(), full = cut.GetReadEnd()] {
            // Once stderr has taken something and takes no more.
            for (int held = 0, before = -1; held == 0 || held != before;) {
                before = held;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                ioctl(full, FIONREAD, &held);
            }
            FaultThread(writer);
            // Room for the rest, once the writer has met the fault.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            fcntl(full, F_SETPIPE_SZ, 1 << 20);
        }).detach();
        WriteToAClosedPage();
    };
    EXPECT_EXIT(duringTheReport(), KilledBySignal(SIGSEGV), "");
    const std::string text = cut.Read();
    EXPECT_THAT(text, HasSubstr("test_platform_os caused an Access Violation"));
    EXPECT_THAT(text, ContainsRegex("Stack dump:\r\n([0-9a-f]+:( [0-9a-f]{8})+\r\n)+[0-9a-f: ]*\r\n\r\nThe report "
                                    "stops here: its writer met a SIGSEGV sent by this process while it wrote the "
                                    "stack dump.\r\n$"));
    EXPECT_THAT(text, Not(HasSubstr("End of the report.")));
}

TEST(CrashReportDeathTest, AnExceptionThatNobodyCatchesIsACrashReportedWithItsTypeAndWhatItSays) {
    const struct {
        const char* what;
        void (*raise)();
        const char* thread;
        const char* exception;
    } kCases[] = {
        {"on the main thread", test::Uncaught<[] { test::Throw(std::length_error("made by a test")); }>, "Main",
         "std::length_error: made by a test"},
        {"out of memory on a thread of the C++ library",
         [] { std::thread([] { test::Throw(std::bad_alloc()); }).join(); }, "Worker", "std::bad_alloc: std::bad_alloc"},
        {"on a thread that the game started, over two lines",
         [] { StartThread([] { test::Throw(std::runtime_error("two\nlines")); }).join(); }, "Worker",
         "std::runtime_error: two lines"},
        {"of no standard kind", test::Uncaught<[] { test::Throw(42); }>, "Main", "int"},
    };
    for (const auto& [what, raise, thread, exception] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_EXIT((InstallAlone(), raise()), KilledBySignal(SIGABRT), "");
        const std::string report = test::ReadFile("errorlog.txt");
        EXPECT_THAT(report, ContainsRegex(std::string("^\r\n\r\n\r\n\r\ntest_platform_os caused a C\\+\\+ Exception "
                                                      "in module [^\r]+\r\nException handler called in ") +
                                          thread + " Thread.\r\nMinidump information saved to "));
        EXPECT_THAT(report, HasSubstr(std::string(" MBytes physical memory.\r\nUncaught exception: ") + exception +
                                      "\r\n\r\nRegisters:\r\n"));
        EXPECT_THAT(report, EndsWith("End of the report.\r\n"));
        EXPECT_EQ(ReadDumpedSignal("errorlog001.dmp"), uint32_t{SIGABRT});
        fs::remove("errorlog.txt");
        fs::remove("errorlog001.dmp");
    }
    // Without an exception, std::terminate is an abort.
    EXPECT_EXIT((InstallAlone(), std::terminate()), KilledBySignal(SIGABRT), "");
    const std::string report = test::ReadFile("errorlog.txt");
    EXPECT_THAT(report, HasSubstr("test_platform_os caused an Abort in module "));
    EXPECT_THAT(report, Not(HasSubstr("Uncaught exception")));
}

TEST(CrashReportDeathTest, AnAbortASignalThatWasSentAndAProtectionFaultAreNamedSo) {
    struct Case {
        const char* what;
        int signal;
        void (*crash)();
        const char* cause;
    };
    const Case kCases[] = {
        {"abort", SIGABRT, [] { std::abort(); }, "caused an Abort in module "},
        {"raised", SIGSEGV, [] { raise(SIGSEGV); }, "caused a SIGSEGV sent by this process in module "},
        {"sent by another process", SIGSEGV,
         [] {
             if (fork() == 0) {
                 kill(getppid(), SIGSEGV);
                 std::_Exit(0);
             }
             for (;;) pause();
         },
         "caused a SIGSEGV sent by process [0-9]+ in module "},
        {"protection fault", SIGSEGV, [] { *reinterpret_cast<volatile int*>(uintptr_t{1} << 63) = 1; },
         "caused an Access Violation in module "},
    };
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        EXPECT_EXIT((InstallAlone(), test.crash()), KilledBySignal(test.signal), "");
        const std::string report = test::ReadFile("errorlog.txt");
        EXPECT_THAT(report, ContainsRegex(test.cause));
        // Neither a signal that was sent nor a protection fault has an address that it faulted at.
        EXPECT_THAT(report, Not(HasSubstr("caused an access violation")));
        fs::remove("errorlog.txt");
    }
}

TEST(CrashReport, IsInstalledOnTheMainThreadOnly) {
    // On another thread it would report the wrong stack's overflow.
    std::thread([] { EXPECT_BROKEN_CONTRACT(InstallCrashHandler("."), "main thread only"); }).join();
}

}  // namespace
}  // namespace platform
