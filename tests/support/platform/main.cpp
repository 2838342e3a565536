/*
 * Runs the tests with the default, empty hooks.
 */
#include "tests/support/platform/run_tests.h"

int main(int argc, char** argv) {
    return test::RunTests(argc, argv);
}
