/*
 * Records runs of the event manager to a file and plays them back, comparing what the game saw.
 * The file starts with the random seed and two gamepad identities, then holds tagged entries: 0
 * for an input event, 1 for a clock reading. An empty event closes it, and the recorder's file is
 * filled with zeros up to a fixed size. SetMode checks a file before it changes the mode, so a
 * refusal leaves seed and events untouched. The manager and the generator are shared by the whole
 * process, so tests set the mode or seed they depend on.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <random>

#include "engine/core/event/event_codec.h"
#include "engine/core/event/event_record_playback.h"
#include "engine/core/io/byte_writer.h"
#include "engine/core/io/text.h"
#include "engine/core/system/system.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

using test::CFakeDevice;

// A relative name, so a child process that inherits the working folder writes the file its parent
// reads.
constexpr const char* kFile = "run.edp";

/// Runs a little game on the real clock and answers a line for every frame and event. Only a recording has a player,
/// and only a recording is stopped.
std::string RunGame(EventMode mode) {
    const auto manager = GetSystemPtr<CEventManager>();
    const auto random = GetSystemPtr<CSystem>()->GetRandom();
    const OrmoPtr<CFakeDevice> devices[] = {CreateObject<CFakeDevice>(CLASS_KEYBOARD),
                                            CreateObject<CFakeDevice>(CLASS_GAMEPAD),
                                            CreateObject<CFakeDevice>(CLASS_GAMEPAD)};
    const auto stopwatch = manager->CreateStopwatch(kStopwatchRealTime);
    // Seeded differently in each process, so equal traces can come only from the recorded input,
    // not from the same presses made twice.
    std::mt19937 player(std::random_device{}());
    std::string trace;
    int frames = 0;

    const auto game = CreateObject<test::CEventProbe>();
    game->react = [&](const Event& event) {
        if (manager->GetMode() != mode) return;  // live input counts again from the moment the record runs out
        // Identities differ between the two processes, so the trace names a device by its place in
        // the array: 0 is the keyboard, 1 and 2 are the gamepads.
        const auto device = std::ranges::find(devices, event.deviceID, &IObject::GetIdentity) - devices;
        trace += Format("class %u device %td button %u value %a at %u draw %u watch %a\n", event.eventClass, device,
                        event.elementID, event.value, event.timestamp, random->NextInt(1000), stopwatch->GetElapsed());
        if (event.eventClass != CLASS_TIMER) return;
        // An object event is no input. The playback gets it again because the game makes the same
        // draws in the same order, so a draw added on one side alone would shift everything after
        // it.
        if (random->Chance(0.3f)) manager->PostEvent({CLASS_OBJECT});
        if (player() % 2) devices[player() % 3]->Press(player() % 100);  // a playback must ignore its own
        // The recording ends itself at its 200th timer event. A playback never gets here and must
        // stop when the record runs out.
        if (mode == kEventModeRecord && ++frames == 200) manager->Stop();
    };
    manager->RegisterReceiver({CLASS_KEYBOARD, CLASS_GAMEPAD, CLASS_OBJECT}, game);
    const auto timer = manager->CreateTimer();
    manager->AddTimer(timer);
    timer->SetReceiver(game);

    // Leaves the generator past its starting point, so the stored seed alone must bring both runs
    // into step from SetMode on.
    random->NextFloat();
    if (!manager->SetMode(mode, kFile)) return "refused";
    // Started after SetMode, so that the watch's first clock reading also belongs to the recorded
    // run.
    stopwatch->Start();
    manager->Run();
    // The handler refers to locals of this call, so nothing may be dispatched to it after the
    // return.
    manager->Clear();
    return trace;
}

TEST(RunRecord, ASecondProcessReplaysTheRunAndStopsByItself) {
    const auto recordAndDie = [] {
        CreateObject<CByteSeq>();  // shifts every identity against the other process's
        test::WriteFile("trace", RunGame(kEventModeRecord));
        // Ends the child without destructors or exit handlers, so the record must already be whole
        // on the disk.
        std::_Exit(0);
    };
    // The statement runs in a child process whose memory is lost, which is why the trace comes
    // back through a file.
    ASSERT_EXIT(recordAndDie(), testing::ExitedWithCode(0), "");
    const std::string recorded = test::ReadFile("trace");
    // The second gamepad was pressed at least once, so the replay has to translate the identity of
    // that pad too.
    EXPECT_THAT(recorded, testing::HasSubstr("class 4 device 2"));
    EXPECT_EQ(std::filesystem::file_size(kFile), 10'000'000u);

    EXPECT_EQ(RunGame(kEventModePlayback), recorded);
    EXPECT_EQ(GetSystemPtr<CEventManager>()->GetMode(), kEventModeNormal);
    // Running out of record is the normal end and doesn't count as being stopped.
    EXPECT_FALSE(GetSystemPtr<CEventManager>()->WasPlaybackStopped());
}

TEST(RunRecord, LeavesOutLiveEventsThatAreNoInputAndRefusesASwitchWhileRunning) {
    const auto manager = GetSystemPtr<CEventManager>();
    const auto probe = CreateObject<test::CEventProbe>();
    probe->react = [&](const Event&) {
        // Called from within Run, where a switch of mode must be refused.
        EXPECT_FALSE(manager->SetMode(kEventModeNormal));
        manager->Stop();
    };
    manager->RegisterReceiver({CLASS_MENU}, probe);
    EXPECT_FALSE(manager->SetMode(kEventModeRecord, "nowhere/run.edp"));
    ASSERT_TRUE(manager->SetMode(kEventModeRecord, kFile));
    // A live event that is no input reaches the probe but is not written to the record.
    manager->PostEvent({CLASS_MENU}, true);
    manager->Run();

    ASSERT_TRUE(manager->SetMode(kEventModePlayback, kFile));
    manager->Run();
    // The one event is from the recording; the playback had none to give and still came back from
    // Run by itself.
    EXPECT_EQ(probe->events.size(), 1u);
}

TEST(RunRecord, ARefusedFileChangesNothing) {
    // The pads are identities from an earlier process. Just one gamepad exists now, so kPad0 maps
    // to it and kPad1 to nothing.
    constexpr uint32_t kSeed = 42, kPad0 = 0x20000, kPad1 = 0x20001;
    const auto manager = GetSystemPtr<CEventManager>();
    const auto random = GetSystemPtr<CSystem>()->GetRandom();
    const auto pad = CreateObject<CFakeDevice>(CLASS_GAMEPAD);
    const auto probe = CreateObject<test::CEventProbe>();
    manager->RegisterReceiver({CLASS_GAMEPAD}, probe);
    random->SetSeed(7);

    constexpr uint32_t kReading = 1000;
    constexpr int kReadings = 8;  // more than one frame reads
    // Writes the header, a gamepad event, the readings and a last event, cut to the given size. An
    // empty last event is the closing entry, so the default arguments make a whole record.
    const auto play = [&](const Event& last, size_t size = SIZE_MAX, bool withReading = true, bool unknownTag = false) {
        CByteWriter file;
        for (const uint32_t word : {kSeed, kPad0, kPad1}) file.WriteU32(word);
        if (unknownTag) file.WriteU8(9);
        file.WriteU8(0);
        EncodeEvent({CLASS_GAMEPAD, 0, 0, kPad0}, file);
        for (int reading = 0; withReading && reading < kReadings; ++reading) {
            file.WriteU8(1);
            file.WriteU32(kReading);
        }
        file.WriteU8(0);
        EncodeEvent(last, file);
        test::WriteFile(kFile, file.GetBytes().first(std::min(size, file.GetSize())));
        const bool started = manager->SetMode(kEventModePlayback, kFile);
        // Ticks after a refusal as well, so that an event taken over from a refused file would
        // show up in the probe.
        manager->Tick();
        return started;
    };
    const size_t eventSize = [&] {
        CByteWriter event;
        EncodeEvent({}, event);
        return event.GetSize();
    }();
    // Three words of 4 bytes make the header; a reading is a tag byte and 4 bytes, so eight of
    // them take 40.
    constexpr size_t kHeaderSize = 12, kReadingsSize = 5 * kReadings;
    EXPECT_FALSE(play({}, 11)) << "cut header";
    EXPECT_FALSE(play({}, kHeaderSize + 1 + eventSize / 2)) << "cut in an event";
    // What remains here is a series of whole entries, but without the closing one the record
    // counts as cut.
    EXPECT_FALSE(play({}, kHeaderSize + 1 + eventSize + kReadingsSize)) << "cut after the reading";
    EXPECT_FALSE(play({}, kHeaderSize + 1 + eventSize + kReadingsSize + 1)) << "cut after the last tag";
    EXPECT_FALSE(play({}, SIZE_MAX, false)) << "no reading";
    EXPECT_FALSE(play({CLASS_TIMER})) << "no input";
    EXPECT_FALSE(play({CLASS_KEYBOARD})) << "device missing now";
    // The header may name a pad that is absent now, as it does in the whole record below; an event
    // from that pad is what gets the file refused.
    EXPECT_FALSE(play({CLASS_GAMEPAD, 0, 0, kPad1})) << "second pad missing now";
    EXPECT_FALSE(play({CLASS_GAMEPAD, 0, 0, 0x30000})) << "unknown pad";
    EXPECT_FALSE(play({}, SIZE_MAX, true, true)) << "a tag of no record";
    {
        // The recorder's whole file, of a reading and then bytes that are no record.
        std::vector<uint8_t> file(CEventRecordPlayback::kFileSize, 0xff);
        CByteWriter head;
        for (const uint32_t word : {kSeed, kPad0, kPad1}) head.WriteU32(word);
        head.WriteU8(1);
        head.WriteU32(kReading);
        std::ranges::copy(head.GetBytes(), file.begin());
        test::WriteFile(kFile, file);
        EXPECT_FALSE(manager->SetMode(kEventModePlayback, kFile)) << "the recorder's size of no records";
    }
    EXPECT_EQ(random->GetSeed(), 7u);
    EXPECT_THAT(probe->events, testing::IsEmpty());

    EXPECT_TRUE(play({})) << "a whole record";
    EXPECT_EQ(random->GetSeed(), kSeed);
    // The event arrives with the identity of the present pad instead of 0x20000, and the closing
    // entry is not dispatched.
    EXPECT_THAT(probe->events, testing::ElementsAre(testing::Field(&Event::deviceID, pad->GetIdentity())));
    EXPECT_TRUE(manager->SetMode(kEventModeNormal));
    // The closing tag and four more zero bytes are enough to end a record; the tag alone was
    // refused above.
    EXPECT_TRUE(play({}, kHeaderSize + 1 + eventSize + kReadingsSize + 5)) << "a copy that keeps five of the zeros";
    EXPECT_TRUE(manager->SetMode(kEventModeNormal));
}

TEST(RunRecord, AFileLargerThanTheRecordersIsRefusedUnreadAndEachRefusalSaysWhy) {
    const auto manager = GetSystemPtr<CEventManager>();
    const auto pad = CreateObject<CFakeDevice>(CLASS_GAMEPAD);
    // A whole record of one reading, closed by the zeros after it, that goes on past the recorder's file.
    CByteWriter record;
    // Seed 1, the present pad, and 0 in the place of the second pad.
    for (const uint32_t word : {1u, pad->GetIdentity(), 0u}) record.WriteU32(word);
    record.WriteU8(1);
    record.WriteU32(1000);
    const struct {
        const char* what;
        uint64_t size;  // 0: no file
        const char* why;
    } kFiles[] = {
        {"none", 0, "it is missing"},
        {"one byte too many", CEventRecordPlayback::kFileSize + 1,
         "it holds 10000001 bytes, more than the 10000000 of a run record"},
        {"a gigabyte", 1u << 30, "it holds 1073741824 bytes, more than the 10000000 of a run record"},
        {"the header alone", 12, "it is not a whole run record"},
        // Past what a stream counts, so it can't even be opened; but it is there.
        {"4 GiB and 12 bytes", (uint64_t{4} << 30) + 12,
         "it is too large: it holds 4294967308 bytes, and a file may hold at most 4294967295"},
    };
    for (const auto& [what, size, expected] : kFiles) {
        SCOPED_TRACE(what);
        std::filesystem::remove(kFile);
        if (size > 0) {
            // The header case writes just 12 of the 17 bytes; for the larger sizes the resize
            // below adds zeros, which close the record.
            test::WriteFile(kFile, record.GetBytes().first(std::min<size_t>(size, record.GetSize())));
            std::filesystem::resize_file(kFile, size);  // sparse, so that it costs the disk nothing
        }
        std::string why;
        EXPECT_FALSE(manager->SetMode(kEventModePlayback, kFile, &why));
        EXPECT_EQ(why, expected);
    }
    test::WriteFile(kFile, record.GetBytes());
    std::filesystem::resize_file(kFile, CEventRecordPlayback::kFileSize);
    // The limit is inclusive. The content is the same as in the files that were too large, so
    // their size was the sole reason for the refusal.
    EXPECT_TRUE(manager->SetMode(kEventModePlayback, kFile)) << "the recorder's own size";
    EXPECT_TRUE(manager->SetMode(kEventModeNormal));
}

TEST(RunRecord, AFileThatCannotTakeARecordIsLeftAsItWasAndTheRefusalSaysWhy) {
    const auto manager = GetSystemPtr<CEventManager>();
    const auto refusal = [&manager] {
        std::string why;
        EXPECT_FALSE(manager->SetMode(kEventModeRecord, kFile, &why));
        return why;
    };
    std::filesystem::create_directory(kFile);
    EXPECT_EQ(refusal(), "it is a folder");
    std::filesystem::remove(kFile);
    // Opening a pipe for writing blocks until a reader comes, so its kind has to be found out
    // before it is opened.
    ASSERT_EQ(mkfifo(kFile, 0600), 0);
    EXPECT_EQ(refusal(), "it is not a regular file");
    std::filesystem::remove(kFile);

    // A disk without room for the record, as far as this process may write.
    test::WriteFile(kFile, "the last run");
    rlimit files{};
    getrlimit(RLIMIT_FSIZE, &files);
    const rlimit unlimited = files;
    // Lowers the soft limit alone; the hard one stays, so the process may raise it again
    // afterwards.
    files.rlim_cur = CEventRecordPlayback::kFileSize / 2;
    // Writing past the limit raises this signal, which ends the process by default. When it is
    // ignored, the write fails with an error that the refusal can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &files);
    const std::string why = refusal();
    // Restored before the checks, so that nothing after the refusal runs under the small limit.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(why, "File too large");
    // Room for the whole record must be secured before the old content is given up.
    EXPECT_EQ(test::ReadFile(kFile), "the last run");
    EXPECT_EQ(manager->GetMode(), kEventModeNormal);
}

TEST(RunRecord, APlaybackStillHearsTheWindowClose) {
    constexpr int kRecordedTicks = 20, kCloseAtTick = 5;
    const auto manager = GetSystemPtr<CEventManager>();
    const auto game = CreateObject<test::CEventProbe>();
    int ticks = 0;
    bool closed = false;
    // The mode is tested before the counter in both branches, so one counter serves both runs. An
    // event other than the close counts as a tick, so a keyboard press that got through would
    // upset the final count.
    game->react = [&](const Event& event) {
        if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_CLOSE)) {
            closed = true;
            manager->Stop();
        } else if (manager->GetMode() == kEventModeRecord && ++ticks == kRecordedTicks) {
            manager->Stop();
        } else if (manager->GetMode() == kEventModePlayback && ++ticks == kCloseAtTick) {
            manager->PostEvent({CLASS_KEYBOARD, IEVENT_BUTTON_DOWN}, true);  // replaced by the record's input
            manager->PostEvent({CLASS_RENDER_TARGET, IEVENT_RT_CLOSE}, true);
        }
    };
    manager->RegisterReceiver({CLASS_RENDER_TARGET, CLASS_KEYBOARD}, game);
    const auto timer = manager->CreateTimer();
    manager->AddTimer(timer);
    timer->SetReceiver(game);

    ASSERT_TRUE(manager->SetMode(kEventModeRecord, kFile));
    manager->Run();
    ticks = 0;
    // Drops what the recording delivered, so that the keyboard count below covers the playback
    // alone.
    game->events.clear();
    ASSERT_TRUE(manager->SetMode(kEventModePlayback, kFile));
    manager->Run();
    EXPECT_TRUE(closed);
    EXPECT_TRUE(manager->WasPlaybackStopped()) << "the record was not played to its end";
    // The close posted in the fifth tick is dispatched before another timer event.
    EXPECT_EQ(ticks, kCloseAtTick);
    EXPECT_EQ(std::ranges::count(game->events, static_cast<uint32_t>(CLASS_KEYBOARD), &Event::eventClass), 0);
    EXPECT_TRUE(manager->SetMode(kEventModeNormal));
    manager->Clear();
}

TEST(RunRecord, ARecordThatFillsItsFileSaysWhenAndPlaysBackWhatItHolds) {
    // At this rate the more than 100,000 presses expected below take over five ticks, so the file
    // fills in the middle of a run.
    constexpr int kPressesPerTick = 20'000;
    const auto manager = GetSystemPtr<CEventManager>();
    const auto keyboard = CreateObject<CFakeDevice>(CLASS_KEYBOARD);
    const auto game = CreateObject<test::CEventProbe>();
    size_t recordedPresses = 0, playedPresses = 0;
    int ticksAfterFull = 0;
    game->react = [&](const Event& event) {
        const bool recording = manager->GetMode() == kEventModeRecord;
        if (event.eventClass == CLASS_KEYBOARD) {
            // The press that found no room is dispatched, but is no longer in the record.
            if (recording && !manager->GetRecordFullAt()) ++recordedPresses;
            if (manager->GetMode() == kEventModePlayback) ++playedPresses;
            return;
        }
        if (!recording) return;
        // Goes on for some ticks after the record is full: the game must keep running, and the
        // presses made then must not turn up in the playback.
        if (manager->GetRecordFullAt() && ++ticksAfterFull == 3) return manager->Stop();
        for (int press = 0; press < kPressesPerTick; ++press) keyboard->Press(press % 100);
    };
    manager->RegisterReceiver({CLASS_KEYBOARD}, game);
    const auto timer = manager->CreateTimer();
    manager->AddTimer(timer);
    timer->SetReceiver(game);

    ASSERT_TRUE(manager->SetMode(kEventModeRecord, kFile));
    // Empty until an entry finds no room.
    EXPECT_EQ(manager->GetRecordFullAt(), std::nullopt);
    manager->Run();
    ASSERT_NE(manager->GetRecordFullAt(), std::nullopt);
    EXPECT_GT(recordedPresses, 100'000u);

    ASSERT_TRUE(manager->SetMode(kEventModePlayback, kFile)) << "what the record holds is whole";
    // Starting a playback forgets when the earlier record became full.
    EXPECT_EQ(manager->GetRecordFullAt(), std::nullopt);
    manager->Run();
    // Equal counts show that the file ends on a whole entry, with no press lost before the full
    // mark and none added after it.
    EXPECT_EQ(playedPresses, recordedPresses);
    EXPECT_EQ(manager->GetMode(), kEventModeNormal);
    manager->Clear();
}

}  // namespace
}  // namespace ormo
