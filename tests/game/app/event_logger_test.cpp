/*
 * Makes the event logger fail in two ways, on a folder that it may not write to and on a device
 * that is always full, and compares what reaches standard error. In both tests the capture starts
 * before the logger exists and is read after it has gone, so a message from its release would
 * count too.
 */
#include "game/app/diagnostics/event_logger.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "game/base/game_events.h"
#include "game/save/storage/user_data_folder.h"
#include "tests/support/game/bare_app.h"
#include "tests/support/platform/files_in_the_way.h"

namespace zb_skateboarding {
namespace {

using testing::HasSubstr;

TEST(EventLogger, SaysWhyItsFileCannotBeMadeAndWhereAsTheSystemWritesIt) {
    namespace fs = std::filesystem;
    const test::CBareApp app;
    const std::string folder = GetUserDataFolder(true);
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    testing::internal::CaptureStderr();
    bool bound = false;
    {
        const test::CBoundByFileModes modes;
        bound = modes.IsBound();
        if (bound) CreateObject<CEventLogger>()->Open();
    }
    // The modes are restored before the next check that can end the test, so a failure leaves no
    // folder closed to writing.
    fs::permissions(folder, fs::perms::owner_all);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(bound);

    EXPECT_THAT(told, testing::StartsWith("The event log cannot be written: \"" + folder));
    EXPECT_THAT(told, testing::EndsWith(".log\" could not be made: Permission denied.\n"));
    EXPECT_THAT(told, HasSubstr("/Vexor/Zelbrink Skateboarding KWEN/2")) << "the system's separators";
    EXPECT_THAT(told, testing::Not(HasSubstr("\\")));
}

TEST(EventLogger, SaysOnceThatAFullDiskStopsIt) {
    const test::CBareApp app;
    testing::internal::CaptureStderr();
    {
        // The inner scope lets go of the logger before the capture is read, so a second complaint
        // on closing would break the exact comparison.
        const OrmoPtr<CEventLogger> logger = CreateObject<CEventLogger>();
        logger->OpenAt("/dev/full");
        // More than a buffer's worth, so that the writes themselves meet the full disk.
        for (int line = 0; line < 1000; ++line) logger->OnEvent({CLASS_SKATER, SKATER_EVENT_START_TRICK});
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The event log \"/dev/full\" stops here: No space left on device.\n");
}

}  // namespace
}  // namespace zb_skateboarding
