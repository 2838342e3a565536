/// Lets a test catch a broken contract: while a CThrowOnBrokenContract lives, a breach throws test::ContractBroken,
/// whose text is "<condition>: <detail>". EXPECT_BROKEN_CONTRACT(statement, text) expects the statement to break a
/// contract whose text holds `text`; where contracts are compiled out (the release build) it runs nothing and skips
/// the rest of the test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/os/contract.h"

namespace test {

struct ContractBroken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class CThrowOnBrokenContract {
public:
    CThrowOnBrokenContract() : m_previous(platform::SetContractHandler(&Throw)) {}
    CThrowOnBrokenContract(const CThrowOnBrokenContract&) = delete;
    CThrowOnBrokenContract& operator=(const CThrowOnBrokenContract&) = delete;
    ~CThrowOnBrokenContract() { platform::SetContractHandler(m_previous); }

private:
    static void Throw(const platform::BrokenContract& breach) {
        std::string text(breach.condition);
        if (!breach.detail.empty()) text += ": " + std::string(breach.detail);
        throw ContractBroken(text);
    }

    platform::ContractHandler m_previous;
};

/// A row of a table of calls that each break a contract: what the call is, the call, and a part of the breach's text.
struct BrokenCall {
    std::string_view what;
    std::function<void()> call;
    std::string_view text;
};

}  // namespace test

#define EXPECT_BROKEN_CONTRACT(statement, text)                                                \
    do {                                                                                       \
        if (!::platform::kContractsChecked) GTEST_SKIP() << "contracts are compiled out";      \
        const ::test::CThrowOnBrokenContract throwOnBreach;                                    \
        try {                                                                                  \
            statement;                                                                         \
            ADD_FAILURE() << "no contract was broken by " #statement;                          \
        } catch (const ::test::ContractBroken& broken) {                                       \
            EXPECT_THAT(std::string(broken.what()), ::testing::HasSubstr(text)) << #statement; \
        }                                                                                      \
    } while (false)
