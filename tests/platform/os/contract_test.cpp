/*
 * Checks the contract macros from both sides: a kept condition lets the code run on, and a broken
 * one reaches the installed handler with its file, line, condition and detail. Tests swap in
 * handlers that throw, so that a breach can be caught instead of ending the process.
 */
#include "platform/os/contract.h"

#include <gmock/gmock.h>

#include <thread>

#include "tests/support/platform/broken_contract.h"

namespace platform {
namespace {

// The 3 is the distance to the check inside Half, so no line may be added or removed between them.
constexpr int kHalfCheckLine = __LINE__ + 3;

int Half(int even) {
    ORMO_CHECK_MSG(even % 2 == 0, "%d is odd", even);
    return even / 2;
}

TEST(Contract, AKeptOneLetsTheCallerGoOn) {
    const test::CThrowOnBrokenContract throwOnBreach;
    EXPECT_EQ(Half(8), 4);
    ORMO_CHECK(Half(2) == 1);
}

TEST(Contract, ABrokenOneNamesItsFileLineConditionAndDetail) {
    EXPECT_BROKEN_CONTRACT(Half(7), "even % 2 == 0: 7 is odd");
    // It is static so that the handler, which captures nothing, can reach it.
    static BrokenContract seen;
    const ContractHandler previous = SetContractHandler([](const BrokenContract& breach) {
        seen = breach;
        throw test::ContractBroken("caught");
    });
    EXPECT_THROW(Half(3), test::ContractBroken);
    SetContractHandler(previous);
    EXPECT_THAT(std::string(seen.file), testing::EndsWith("contract_test.cpp"));
    EXPECT_EQ(seen.line, kHalfCheckLine);
    EXPECT_EQ(seen.condition, "even % 2 == 0");
}

TEST(Contract, IsCompiledOutOfTheReleaseBuildWithoutEvaluating) {
    int evaluated = 0;
    // The count shows whether the macro evaluated its condition at all.
    const auto count = [&] { return ++evaluated > 0; };
    const test::CThrowOnBrokenContract throwOnBreach;
    ORMO_CHECK(count());
    EXPECT_EQ(evaluated, kContractsChecked ? 1 : 0);
}

TEST(ContractDeathTest, TheDefaultHandlerWritesTheBreachAndAborts) {
    if (!kContractsChecked) GTEST_SKIP() << "contracts are compiled out";
    EXPECT_DEATH(Half(5),
                 "contract_test.cpp:" + std::to_string(kHalfCheckLine) + ": broken contract: even % 2 == 0: 5 is odd");
}

TEST(Contract, KnowsTheMainThread) {
    EXPECT_TRUE(IsMainThread());
    // Starting from true, the test fails if the thread never writes its answer.
    bool elsewhere = true;
    std::thread([&] { elsewhere = IsMainThread(); }).join();
    EXPECT_FALSE(elsewhere);
    if (!kContractsChecked) GTEST_SKIP() << "contracts are compiled out";
    const test::CThrowOnBrokenContract throwOnBreach;
    std::string caught;
    std::thread([&] {
        // An exception that left the thread's function would terminate the process, so it is
        // caught here and its text handed over.
        try {
            ORMO_CHECK_MAIN_THREAD();
        } catch (const test::ContractBroken& broken) {
            caught = broken.what();
        }
    }).join();
    EXPECT_THAT(caught, testing::HasSubstr("main thread only"));
}

}  // namespace
}  // namespace platform
