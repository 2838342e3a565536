#include "game/base/diagnostics/fatal_error.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <thread>

namespace zb_skateboarding {
namespace {

[[gnu::noinline]] void RunOutOfMemory() {
    throw std::bad_alloc();
}

/// What nobody catches on the main thread: the runtime ends the program here, without looking further.
void OnTheMainThread() noexcept {
    RunOutOfMemory();
}

TEST(UncaughtExceptions, EndTheGameWithOneAndSayWhatTheyWere) {
    const struct {
        const char* what;
        void (*raise)();
        const char* says;
    } kCases[] = {
        {"out of memory on the main thread", OnTheMainThread, "^Out of memory: the game could not get the memory"},
        {"out of memory on a worker", [] { std::thread(RunOutOfMemory).join(); }, "^Out of memory: "},
        {"another error on a worker",
         [] { std::thread([] { throw std::runtime_error("the pool has no thread left"); }).join(); },
         "^An unexpected error stopped the game: the pool has no thread left\n$"},
    };
    for (const auto& [what, raise, says] : kCases) {
        SCOPED_TRACE(what);
        EXPECT_EXIT(
            {
                EndUncaughtExceptionsAsFatalErrors();
                raise();
            },
            testing::ExitedWithCode(1), says);
    }
}

}  // namespace
}  // namespace zb_skateboarding
