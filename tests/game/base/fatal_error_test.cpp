/*
 * Lets exceptions escape on the main thread and on workers, and checks both what the player is
 * told and what the crash report records. Each case dies in a child process of the death test, and
 * the parent then reads the files that the child left in the shared working directory.
 */
#include "game/base/diagnostics/fatal_error.h"

#include <gmock/gmock.h>

#include <csignal>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/os/crash_report.h"
#include "tests/support/platform/sandbox.h"
#include "tests/support/platform/uncaught.h"

namespace zb_skateboarding {
namespace {

TEST(UncaughtExceptions, AreSaidAndEndTheGameAsACrashThatNamesThem) {
    const struct {
        const char* what;
        void (*raise)();
        const char* says;
        const char* reported;
    } kCases[] = {
        {"out of memory on the main thread", test::Uncaught<[] { test::Throw(std::bad_alloc()); }>,
         "^Out of memory: the game could not get the memory", "Exception handler called in Main Thread."},
        {"out of memory on a worker", [] { std::thread([] { test::Throw(std::bad_alloc()); }).join(); },
         "^Out of memory: ", "Exception handler called in Worker Thread."},
        {"another error on a worker",
         [] { std::thread([] { throw std::runtime_error("the pool has no thread left"); }).join(); },
         "^An unexpected error stopped the game: the pool has no thread left\n$",
         "Uncaught exception: std::runtime_error: the pool has no thread left\r\n"},
    };
    for (const auto& [what, raise, says, reported] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_EXIT(
            {
                std::signal(SIGABRT, SIG_DFL);
                platform::InstallCrashHandler(".");
                ReportUncaughtExceptions();
                raise();
            },
            testing::KilledBySignal(SIGABRT), says);
        const std::string report = test::ReadFile("errorlog.txt");
        EXPECT_THAT(report, testing::HasSubstr(" caused a C++ Exception in module "));
        EXPECT_THAT(report, testing::HasSubstr(reported));
        EXPECT_TRUE(std::filesystem::exists("errorlog001.dmp"));
        // Both files must go before the next case, or its checks could pass on the report and dump
        // of this one.
        std::filesystem::remove("errorlog.txt");
        std::filesystem::remove("errorlog001.dmp");
    }
}

}  // namespace
}  // namespace zb_skateboarding
