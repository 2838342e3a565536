/*
 * Logs an unattended run, with the open log file itself as the sign that the test is on. Starting
 * opens it and stores the number that later selects the asset check or a level. Logging does
 * nothing while the file is closed, and a failed open, flush or close ends in `FatalError`.
 */
#include "game/base/diagnostics/smoke_test.h"

#include <cstdio>
#include <string>

#include "engine/core/io/byte_reader.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/options/levels.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"

namespace zb_skateboarding {
namespace {

constexpr const char* kLogName = "smoke.txt";
constexpr int32_t kAssetCheckNumber = 0;
constexpr int32_t kFirstLevelNumber = 6;

platform::CFile g_log;
int32_t g_number = 0;

/// A smoke test whose log is lost has no result to give, and ends as one that failed.
[[noreturn]] void LoseTheLog() {
    // Read before Close, which may change the failure that it describes.
    const std::string why = g_log.DescribeFailure();
    // The log is lost already, and the fatal error below says why.
    (void)g_log.Close();
    // With the log closed, `IsSmokeTestOn` answers false, so the fatal error's own report doesn't
    // write to it again.
    FatalError("Cannot write %s: %s.", kLogName, why.c_str());
}

}  // namespace

void SmokeTestStart(int32_t number) {
    g_number = number;
    if (!g_log.Open(kLogName, platform::CFile::kAppend)) LoseTheLog();
    SmokeLog("Smoke test started.\n");
}

void SmokeTestFinish() {
    if (g_number < 0) SmokeLog("Smoke test done!\n");
    if (g_log.IsOpen() && !g_log.Close()) {
        FatalError("Cannot write %s: %s.", kLogName, g_log.DescribeFailure().c_str());
    }
}

bool IsSmokeTestOn() {
    return g_log.IsOpen();
}

void SmokeLog(std::string_view text) {
    if (!IsSmokeTestOn()) return;
    g_log.Write(ormo::AsBytes(text));
    // Flushed after each text, so that a crash later in the run doesn't take the earlier lines
    // with it.
    if (!g_log.Flush()) LoseTheLog();
}

void SmokeCheckAsset(std::string_view path) {
    if (IsSmokeTestOn() && g_number == kAssetCheckNumber && !platform::GetFileInfo(path)) {
        SmokeLog("Error: missing asset: " + std::string(path) + ".\n");
    }
}

void ReportProblem(std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    SmokeLog("Problem: " + std::string(text) + '\n');
}

int32_t GetSmokeTestLevelIndex() {
    // Number 8 gives level 2, while 5 gives -1.
    return g_number >= kFirstLevelNumber && g_number < kFirstLevelNumber + kLevelCount ? g_number - kFirstLevelNumber
                                                                                       : -1;
}

}  // namespace zb_skateboarding
