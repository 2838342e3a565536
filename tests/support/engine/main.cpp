#include "engine/core/system/registry.h"
#include "engine/startup/engine_kinds.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/run_tests.h"

/// The engine's tests and those above: the engine's kinds are registered once, and its systems shut down after each
/// test.
int main(int argc, char** argv) {
    return test::RunTests(argc, argv, {.begin = ormo::RegisterEngineKinds, .afterEach = [] {
                                           test::CEventProbe::ForgetAllEvents();
                                           EXPECT_TRUE(ormo::ShutdownEngine());
                                       }});
}
