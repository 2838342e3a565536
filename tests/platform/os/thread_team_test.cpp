#include "platform/os/thread_team.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <vector>

namespace platform {
namespace {

TEST(ThreadTeam, RunsEachPartOnceAndShowsWhatTheyWroteWhenItReturns) {
    for (const unsigned members : {0u, 1u, 3u}) {
        CThreadTeam team(members);
        EXPECT_EQ(team.GetSize(), members + 1);
        std::vector<int> runs(1000);
        std::atomic<int> calls{0};
        // Many runs one after another, of as few as no parts and of more parts than threads.
        for (const size_t parts : {0u, 1u, 2u, 7u, 1000u, 3u, 1000u, 1u}) {
            std::fill(runs.begin(), runs.end(), 0);
            calls = 0;
            team.Run(parts, [&](size_t part) {
                ++runs[part];
                ++calls;
            });
            EXPECT_EQ(calls.load(), int(parts)) << members << " members, " << parts << " parts";
            for (size_t part = 0; part < runs.size(); ++part) {
                ASSERT_EQ(runs[part], part < parts ? 1 : 0) << members << " members, part " << part << " of " << parts;
            }
        }
    }
}

TEST(ThreadTeam, RunsEveryPartOfEachOfThousandsOfShortRuns) {
    // Threads that wake late for a run, or look out for the next one, must take no part of another.
    CThreadTeam team(3);
    std::vector<uint32_t> marks(16);
    for (uint32_t round = 1; round <= 5000; ++round) {
        const size_t parts = 1 + round % marks.size();
        team.Run(parts, [&](size_t part) { marks[part] = round; });
        for (size_t part = 0; part < parts; ++part) ASSERT_EQ(marks[part], round) << "round " << round;
    }
}

TEST(ThreadTeamDeathTest, AForkedChildRunsEveryPartItself) {
    CThreadTeam& team = CThreadTeam::Get();
    team.Run(8, [](size_t) {});
    EXPECT_EXIT(
        {
            // The child has none of the parent's threads; waiting for them would never end. It leaves by _exit, as a
            // forked child should: what the parent's threads held at the fork, such as the allocator's locks, stays
            // held in it.
            alarm(30);
            std::atomic<int> calls{0};
            CThreadTeam::Get().Run(64, [&](size_t) { ++calls; });
            _exit(calls == 64 && CThreadTeam::Get().GetSize() == 1 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace platform
