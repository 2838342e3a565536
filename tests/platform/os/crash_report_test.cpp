#include "platform/os/crash_report.h"

#include <gmock/gmock.h>
#include <sys/mman.h>

#include <csignal>
#include <set>
#include <sstream>
#include <string>

#include "tests/support/sandbox.h"

namespace platform {
namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::KilledBySignal;

void InstallAlone() {
    // A sanitizer's handler would turn the signal into an exit code.
    std::signal(SIGSEGV, SIG_DFL);
    InstallCrashHandler(".");
}

void WriteToAClosedPage() {
    *static_cast<volatile int*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) = 1;
}

TEST(CrashReportDeathTest, EachCrashAppendsAReportAndStillKills) {
    EXPECT_EXIT((InstallAlone(), WriteToAClosedPage()), KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT((InstallAlone(), std::abort()), KilledBySignal(SIGABRT), "");

    const std::string report = test::ReadFile("errorlog.txt");
    for (const char* pattern :
         {"test_platform_os caused an Access Violation in module test_platform_os at 0033:",
          "No minidump saved.\r\nError occurred at [0-9]+/[0-9]+/20[0-9]{2} [0-9:]{8}",
          "Write to location [0-9a-f]+000 caused an access violation", "Bytes at CS:EIP:\r\n([0-9a-f]{2} ){16}\r\n",
          "Stack dump:\r\n[0-9a-f]+:( [0-9a-f]{8}){8}\r\n", "/libc[^,]*, loaded at 0x[0-9a-f]+ - [0-9]+ bytes",
          "\r\n\r\n\r\n\r\ntest_platform_os caused Unknown exception type"}) {
        EXPECT_THAT(report, ContainsRegex(pattern));
    }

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

}  // namespace
}  // namespace platform
