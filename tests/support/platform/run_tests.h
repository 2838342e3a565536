/// The main of every test program: mocks, no display or sound card, and each test in fresh folders of its own. A
/// tree's own main adds what its systems need around that.
#pragma once

#include <functional>

namespace test {

struct TestHooks {
    std::function<void()> begin;      ///< Once, before the first test.
    std::function<void()> afterEach;  ///< After each test, before the platform stops and its folders go.
};

int RunTests(int argc, char** argv, TestHooks hooks = {});

}  // namespace test
