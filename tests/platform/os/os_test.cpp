/*
 * Exercises the platform's file, folder, lock, clock, heap, contract and error box calls against
 * the real file system and kernel. The tests use relative names such as "global" and count what a
 * folder lists, so they need a writable working folder that starts out empty. Calls that could
 * block run under a time limit, and a manual clock stands in where the time must be exact. The
 * heap tests judge by the process's resident memory, measured before and after pages are given
 * back. Failures are compared word for word with the system's English messages.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/address_space.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/heap_block.h"
#include "platform/os/machine.h"
#include "platform/os/user_folders.h"
#include "platform/window/error_box.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/files_in_the_way.h"
#include "tests/support/platform/manual_clock.h"
#include "tests/support/platform/sandbox.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testing::Field;

// Borrows the text without copying it, so the text must outlive the span. The length leaves out a
// literal's terminator: "12345" gives 5 bytes.
std::span<const uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Needs a file system that tells case apart, since a.txt and A.txt must exist side by side.
TEST(DiskPath, MatchesLooselyButPrefersTheExactName) {
    for (const char* name : {"Assets/Models/Board.dff", "Assets/a.txt", "Assets/A.txt"}) test::WriteFile(name, "x");
    // The last two pairs cover names that aren't there. A missing folder followed by ".." cancels
    // out, and a path that stops matching at New keeps the caller's spelling from there on, with
    // its separators turned to slashes.
    const std::pair<const char*, const char*> kCases[] = {
        {"assets\\models\\BOARD.DFF", "Assets/Models/Board.dff"},
        {"Assets//Models\\\\Board.dff", "Assets/Models/Board.dff"},
        {"assets/a.txt", "Assets/a.txt"},
        {"assets/A.txt", "Assets/A.txt"},
        {"assets\\missing\\..\\models\\board.dff", "Assets/Models/Board.dff"},
        {"assets\\models\\New\\File", "Assets/Models/New/File"},
    };
    for (const auto& [loose, exact] : kCases) EXPECT_EQ(ToDiskPath(loose), exact);
    EXPECT_TRUE(FileExists(std::filesystem::current_path().string() + "\\ASSETS\\models\\board.dff"));
    EXPECT_FALSE(FileExists("assets"));
    EXPECT_FALSE(ReadWholeFile("assets"));
}

TEST(DiskPath, AFolderLeftAloneIsListedOnceAndAChangeToItIsSeen) {
    test::WriteFile("Old/Known.TXT", "x");
    namespace fs = std::filesystem;
    // An hour-old time is sure to differ from the one that the folder gets when New.TXT is made in
    // it.
    fs::last_write_time("Old", fs::file_time_type::clock::now() - std::chrono::hours(1));
    for (int round = 0; round < 2; ++round) EXPECT_EQ(ToDiskPath("old/known.txt"), "Old/Known.TXT") << round;
    EXPECT_EQ(ToDiskPath("old/new.txt"), "Old/new.txt");

    // Making an entry updates the folder's modification time, which has to outweigh the failed
    // lookup of the same name just before.
    test::WriteFile("Old/New.TXT", "x");
    EXPECT_EQ(ToDiskPath("old/new.txt"), "Old/New.TXT");
    fs::remove("Old/Known.TXT");
    // The folder's time now goes backwards, from the making of New.TXT to an hour ago. A check
    // that looked only for a newer time would miss the removal and still answer Known.TXT.
    fs::last_write_time("Old", fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(ToDiskPath("old/known.txt"), "Old/known.txt");
}

TEST(FileSystem, MakesListsAndRemoves) {
    ASSERT_TRUE(MakeFolder("Saves\\Old"));
    // An existing folder counts as success, even in another case, and the listing below shows that
    // no second folder was made.
    EXPECT_TRUE(MakeFolder("saves/old"));
    ASSERT_TRUE(ReplaceFile("saves\\tour.skt", AsBytes("12345")));
    EXPECT_FALSE(MakeFolder("saves/tour.skt"));

    const auto entries = ListFolder("SAVES").value();
    // Stops the test on a mismatch, because the lines below index both entries. The order matters
    // too: Old comes before tour.skt.
    ASSERT_THAT(entries, ElementsAre(Field(&FileInfo::name, "Old"), Field(&FileInfo::name, "tour.skt")));
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].size, 5u);
    EXPECT_NEAR(entries[1].modified, GetEpochSeconds(), 600);
    EXPECT_GT(GetFreeSpace("saves"), 0u);

    // RemoveFileNamed takes the name exactly as spelled, so it misses tour.skt, while RemoveFile
    // finds it whatever the case.
    EXPECT_FALSE(RemoveFileNamed("Saves/TOUR.skt"));
    EXPECT_TRUE(RemoveFile("saves/TOUR.skt"));
    EXPECT_FALSE(RemoveFile("saves/tour.skt"));
    // Empty contents still make a file, which the exact name then removes.
    ASSERT_TRUE(ReplaceFile("Saves/raise", {}));
    EXPECT_TRUE(RemoveFileNamed("Saves/raise"));
    EXPECT_FALSE(FileExists("Saves/raise"));
    EXPECT_FALSE(ListFolder("nowhere"));
    EXPECT_FALSE(GetFreeSpace("nowhere"));
}

TEST(File, OpensOnlyARegularFileAndNeverWaits) {
    // Opening a FIFO normally waits for its other end, which nobody opens here. Hence the time
    // limit around each call below.
    const std::pair<const char*, void (*)(const std::string&)> kObstacles[] = {
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }},
    };
    for (const auto& [what, make] : kObstacles) {
        const std::string path = "global";
        make(path);
        // ReplaceFile writes to the .tmp neighbour first, so the obstacle has to stand there as
        // well for the message to name it.
        make(path + ".tmp");
        for (const CFile::Access access : {CFile::kRead, CFile::kWrite, CFile::kAppend}) {
            SCOPED_TRACE(testing::Message() << what << ", access " << access);
            // The closure holds its own copy of the path, so a call that was still waiting would
            // not refer to a string of this scope.
            const auto failure = test::WithinSeconds([path, access] {
                CFile file;
                return file.Open(path, access) ? std::string("opened") : file.DescribeFailure();
            });
            ASSERT_TRUE(failure) << "waited";
            EXPECT_EQ(*failure, "not a regular file");
        }
        SCOPED_TRACE(what);
        const auto read = test::WithinSeconds([path] { return ReadWholeFile(path); });
        ASSERT_TRUE(read) << "waited";
        // The outer optional says that the call came back in time, the inner one that it read
        // nothing.
        EXPECT_FALSE(*read);
        const auto replaced = test::WithinSeconds([path] {
            std::string why;
            return ReplaceFile(path, AsBytes("new"), &why) ? std::string("replaced") : why;
        });
        ASSERT_TRUE(replaced) << "waited";
        // The file that stands in the way is the one named.
        EXPECT_EQ(*replaced,
                  "\"" + std::filesystem::path(path).filename().string() + ".tmp\" is in its way (not a regular file)");
        // Both obstacles must survive the failed replacement: a replaced path or a removed .tmp
        // would make the two types differ.
        EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::status(path + ".tmp").type());
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".tmp");
    }

    // A device takes what is written, but reading one could never end.
    CFile device;
    EXPECT_TRUE(device.Open("/dev/null", CFile::kWrite));
    EXPECT_FALSE(device.Open("/dev/zero", CFile::kRead));
    EXPECT_EQ(device.DescribeFailure(), "not a regular file");
}

TEST(File, SaysWhyItFailedInTheSystemsWords) {
    test::WriteFile("plain", "x");
    // In turn: a file used as a folder, a name of 300 bytes where Linux allows 255, and a parent
    // folder that doesn't exist.
    const std::pair<std::string, const char*> kCases[] = {
        {"plain/inside", "Not a directory"},
        {std::string(300, 'n'), "File name too long"},
        {"missing/file", "No such file or directory"},
    };
    for (const auto& [path, why] : kCases) {
        SCOPED_TRACE(path);
        CFile file;
        EXPECT_FALSE(file.Open(path, CFile::kWrite));
        EXPECT_EQ(file.DescribeFailure(), why);
        std::string replaced;
        EXPECT_FALSE(ReplaceFile(path, AsBytes("new"), &replaced));
        EXPECT_EQ(replaced, why);
    }
    CFile full;
    // /dev/full opens normally and refuses every write for lack of space, so the description is
    // empty until something is written. Close must report the failure even though the result of
    // Write is ignored here.
    ASSERT_TRUE(full.Open("/dev/full", CFile::kWrite));
    EXPECT_EQ(full.DescribeFailure(), "");
    full.Write(AsBytes("new"));
    EXPECT_FALSE(full.Close());
    EXPECT_EQ(full.DescribeFailure(), "No space left on device");

    std::string why;
    EXPECT_FALSE(ListFolder("plain", &why));
    EXPECT_EQ(why, "Not a directory");

    // A read-only folder and an unreadable one, whose modes bind the superuser too.
    namespace fs = std::filesystem;
    fs::create_directories("locked/shut");
    fs::permissions("locked/shut", fs::perms::none);
    // Search permission stays on the outer folder, so that shut can still be reached and its own
    // mode is what refuses the listing.
    fs::permissions("locked", fs::perms::owner_read | fs::perms::owner_exec);
    // If the modes can't be made to bind, "privileged" stays in place and the comparison at the
    // end fails instead of passing untested.
    std::string written = "privileged", listed;
    // The guard lives only as long as this if statement, so it is gone before the modes are
    // restored.
    if (const test::CBoundByFileModes bound; bound.IsBound()) {
        EXPECT_FALSE(ReplaceFile("locked/global", AsBytes("new"), &written));
        ListFolder("locked/shut", &listed);
    }
    fs::permissions("locked", fs::perms::owner_all);
    fs::permissions("locked/shut", fs::perms::owner_all);
    EXPECT_EQ(written + ", " + listed, "Permission denied, Permission denied");
}

TEST(FileSystem, AFailedReplacementKeepsTheOldContents) {
    test::WriteFile("global", "old");
    // The temporary file's name leads to a full device, so the replacement fails while writing,
    // before the old file is touched.
    std::filesystem::create_symlink("/dev/full", "global.tmp");
    std::string why;
    EXPECT_FALSE(ReplaceFile("global", AsBytes("new"), &why));
    EXPECT_EQ(why, "No space left on device");
    EXPECT_EQ(test::ReadFile("global"), "old");

    // Succeeds only if the failed attempt took its link away. The single entry listed afterwards
    // shows that neither a GLOBAL nor a .tmp was left beside global.
    EXPECT_TRUE(ReplaceFile("GLOBAL", AsBytes("new")));
    EXPECT_EQ(test::ReadFile("global"), "new");
    EXPECT_EQ(ListFolder(".")->size(), 1u);
}

TEST(FileSystem, ReplacesAFileWhoseNameIsAsLongAsTheFolderAllows) {
    // Each character takes 3 bytes, so 85 of them fill the 255 exactly.
    std::string kana;
    while (kana.size() < 255) kana += "\xE3\x82\xB9";
    // Adding ".tmp" to 252 bytes gives 256, one too many. The third name already ends in .tmp, so
    // cutting it to 251 bytes and adding the suffix would give the file itself. The same cut would
    // split a character of the last name, as 251 is 83 * 3 + 2.
    const std::string kNames[] = {std::string(252, 'n'), std::string(255, 'n'), std::string(251, 'n') + ".tmp", kana};
    ASSERT_TRUE(MakeFolder("long"));
    for (const std::string& name : kNames) {
        SCOPED_TRACE(name.size());
        ASSERT_TRUE(ReplaceFile("long/" + name, AsBytes("old")));
        std::string why;
        EXPECT_TRUE(ReplaceFile("long/" + name, AsBytes("new"), &why)) << why;
        EXPECT_EQ(test::ReadFile("long/" + name), "new");
        // The temporary file must be gone after the replacement, whatever it was called.
        EXPECT_THAT(ListFolder("long").value(), ElementsAre(Field(&FileInfo::name, name)));
        std::filesystem::remove("long/" + name);
    }
}

TEST(FileLock, HasOneHolderAtATime) {
    CFileLock first, second;
    EXPECT_EQ(first.TryLock("lock"), CFileLock::kAcquired);
    // Two objects of one process exclude each other, so the lock belongs to the object and not to
    // the process.
    EXPECT_EQ(second.TryLock("lock"), CFileLock::kHeldElsewhere);
    first.Unlock();
    EXPECT_EQ(second.TryLock("lock"), CFileLock::kAcquired);
    // A lock file that can't be made, here for want of its folder, is told apart from one that
    // another holder has.
    EXPECT_EQ(first.TryLock("nowhere/lock"), CFileLock::kUnavailable);
}

TEST(UserFolders, FollowTheDesktopSettingsOrFallBackToTheHome) {
    // HOME must be set, since a string can't be built from null. The copy also outlasts later
    // changes to the environment.
    const std::string home = std::getenv("HOME");
    EXPECT_EQ(GetDocumentsFolder(), home + "/Documents");
    // Written after the first call, so the next one has to read the settings afresh, expand $HOME
    // and drop the trailing slash.
    test::WriteFile(home + "/.config/user-dirs.dirs", "# Folders\nXDG_DOCUMENTS_DIR=\"$HOME/Mes papiers/\"\n");
    EXPECT_EQ(GetDocumentsFolder(), home + "/Mes papiers");

    EXPECT_EQ(GetRuntimeFolder(), std::getenv("XDG_RUNTIME_DIR"));
    unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(GetRuntimeFolder(), home + "/.cache");
}

TEST(Clock, NeverReadsZero) {
    // One millisecond past UINT32_MAX wraps to 0, which the clock must report as 1.
    test::CManualClock clock(UINT32_MAX);
    EXPECT_EQ(GetMilliseconds(), UINT32_MAX);
    Sleep(1);
    EXPECT_EQ(GetMilliseconds(), 1u);
}

TEST(Clock, SplitsCalendarTime) {
    // 12860 whole days make 1111104000 seconds and lead to 18 March 2005; the remaining 7111 are 1
    // h 58 min 31 s.
    EXPECT_THAT(ToUniversalTime(1'111'111'111), testing::FieldsAre(2005, 3, 18, 1, 58, 31));
}

/// The kernel's count of this process's resident anonymous memory.
int64_t ResidentAnonKiB() {
    std::ifstream status("/proc/self/status");
    // Goes word by word, so the number is the word after its label. Without the label the result
    // is -1, and the comparisons below then fail, since -1 is not less than -1 minus a positive
    // amount.
    for (std::string field; status >> field;) {
        int64_t kib = 0;
        if (field == "RssAnon:" && status >> kib) return kib;
    }
    return -1;
}

TEST(HeapBlock, PagesFreedAmongBlocksStillInUseGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator serves malloc here, and keeps its pages by its own rules";
#endif
    // Below the size that the heap maps on its own, so that they share its pages; every sixteenth block stays.
    constexpr size_t kBlockBytes = 64 << 10;
    constexpr int kBlocks = 1024;
    constexpr int kKeptEvery = 16;
    // 960 of the 1024 blocks are freed, 61440 KiB in all, and the test asks for more than half of
    // that back.
    constexpr int64_t kFreedKiB = kBlockBytes / 1024 * (kBlocks - kBlocks / kKeptEvery);
    std::vector<void*> blocks;
    // Filling a block makes its pages resident; memory that is only allocated would not show in
    // the count.
    for (int i = 0; i < kBlocks; ++i) blocks.push_back(std::memset(std::malloc(kBlockBytes), 1, kBlockBytes));
    for (int i = 0; i < kBlocks; ++i) {
        // Leaves null in the freed slots, so the loop at the end can pass every slot to free,
        // which ignores null.
        if (i % kKeptEvery != 0) std::free(std::exchange(blocks[i], nullptr));
    }

    const int64_t before = ResidentAnonKiB();
    EXPECT_TRUE(ReturnFreePages());
    EXPECT_LT(ResidentAnonKiB(), before - kFreedKiB / 2);
    for (void* block : blocks) std::free(block);
}

TEST(HeapBlock, ALargeBlockGoesBackToTheSystemWhenFreedThoughOneWasFreedBefore) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator serves malloc here, and keeps its pages by its own rules";
#endif
    // Has to come before the first large block is freed: by default glibc then raises the size
    // from which it maps blocks on their own, and the 1 MiB blocks would come from the heap.
    ASSERT_TRUE(MapLargeBlocksOnTheirOwn());
    // Left to itself, the heap would serve the blocks after this one from its shared pages, as a level's textures
    // after those of the level before; the smaller block that stays after each keeps the heap from shrinking back.
    // Those are too large to come from the crumbs that other tests leave.
    constexpr size_t kFirstBytes = 4 << 20;
    std::free(std::memset(std::malloc(kFirstBytes), 1, kFirstBytes));
    constexpr size_t kBlockBytes = 1 << 20;
    constexpr size_t kKeptBytes = 64 << 10;
    constexpr int kBlocks = 32;
    std::vector<void*> large, kept;
    for (int i = 0; i < kBlocks; ++i) {
        large.push_back(std::memset(std::malloc(kBlockBytes), 1, kBlockBytes));
        kept.push_back(std::memset(std::malloc(kKeptBytes), 1, kKeptBytes));
    }

    const int64_t before = ResidentAnonKiB();
    for (void* block : large) std::free(block);
    // 32 blocks of 1024 KiB are freed, and more than 16384 KiB must be gone with no call to
    // ReturnFreePages.
    EXPECT_LT(ResidentAnonKiB(), before - int64_t{kBlockBytes / 1024 * kBlocks / 2}) << "without a trim";
    for (void* block : kept) std::free(block);
}

TEST(OsContracts, ACallerThatBreaksThemIsStopped) {
    constexpr size_t kPage = 4096;
    // The lambdas capture nothing, which lets them convert to plain function pointers. Each is
    // paired with the text expected from the broken contract.
    const std::pair<const char*, void (*)()> breaches[] = {
        {"priority 3", [] { (void)SetThreadPriority(3); }},
        {"priority -3", [] { (void)SetThreadPriority(-3); }},
        {"no reserved range", [] { (void)CommitAddresses(nullptr, kPage); }},
        {"no reserved range", [] { ReleaseAddresses(nullptr, kPage); }},
    };
    for (const auto& [text, breach] : breaches) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

TEST(ErrorBox, WithoutADisplayOnlyWritesToStderr) {
    testing::internal::CaptureStderr();
    // False means that no box was shown, so this needs an environment without a display. The
    // capture has to start before the call.
    EXPECT_FALSE(ShowErrorBox("Caption", "It broke."));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caption: It broke.\n");
}

}  // namespace
}  // namespace platform
