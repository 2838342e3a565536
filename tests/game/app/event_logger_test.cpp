#include "game/app/diagnostics/event_logger.h"

#include <gmock/gmock.h>

#include <filesystem>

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
    fs::permissions(folder, fs::perms::owner_all);
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(bound);

    EXPECT_THAT(told, testing::StartsWith("The event log cannot be written: \"" + folder));
    EXPECT_THAT(told, testing::EndsWith(".log\" could not be made: Permission denied.\n"));
    EXPECT_THAT(told, HasSubstr("/Vexor/Zelbrink Skateboarding KWEN/2")) << "the system's separators";
    EXPECT_THAT(told, testing::Not(HasSubstr("\\")));
}

}  // namespace
}  // namespace zb_skateboarding
