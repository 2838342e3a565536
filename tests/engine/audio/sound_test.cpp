/*
 * Covers sounds from the mixer and decoder up to samples, streams and series. The Sound fixture
 * writes a short WAV and a longer MP3; Sample loads a file as a decoded sample and Stream opens it
 * as a stream, two paths that differ in loop counts, voices and refusals. Tests start a sound, let
 * the bench listen for a stretch of playing time, then check level, pitch, position and the events
 * gathered by the probe. The last two tests do without the fixture and use the mixer, the decoder
 * and a worker pool directly.
 */
#include "engine/audio/sound.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/isound.h"
#include "engine/audio/voice_pool.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/system/worker_pool.h"
#include "engine/resource/resource_manager.h"
#include "platform/sound/mixer.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/sound_bench.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/audio/encoding.h"
#include "tools/datagen/formats/pack_writer.h"

namespace ormo {
namespace {

using test::WriteTone;
using testing::ElementsAre;

class Sound : public testing::Test {
protected:
    Sound() {
        WriteTone("tone.wav", 0.5f);
        WriteTone("song.mp3", 1);
    }

    OrmoPtr<I3dSound> Sample(std::string_view name = "tone.wav") { return m_resources->LoadAs<I3dSound>(name); }
    OrmoPtr<ISound> Stream(std::string_view name = "song.mp3") {
        return QueryPtr<ISound>(m_resources->LoadStream(name));
    }

    // The dot reaches the bench's own Listen, the arrow the sound system behind it.
    test::CSoundBench m_bench;
    OrmoPtr<CResourceManager> m_resources = GetSystemPtr<CResourceManager>();
    OrmoPtr<test::CEventProbe> m_probe = CreateObject<test::CEventProbe>();
};

TEST_F(Sound, VolumePanAndPitchShapeTheOutput) {
    const struct {
        float volume, pan, angle, pitch;
        bool stereo;
        test::Heard expected;
    } kCases[] = {
        {1, 0, kNoPanAngle, 1, true, {1, 1, 440}}, {0.5f, -1, kNoPanAngle, 2, true, {0.5f, 0, 880}},
        {1, -1, 90, 0.5f, true, {0, 1, 220}},      {1, 0.5f, kNoPanAngle, 1, true, {0.5f, 1, 440}},
        {1, -1, 90, 1, false, {1, 1, 440}},
    };
    for (const auto& [volume, pan, angle, pitch, stereo, expected] : kCases) {
        m_bench->SetStereo(stereo);
        const auto sound = Sample();
        sound->SetVolume(volume);
        sound->SetPan(pan);
        sound->SetPanAngle(angle);
        sound->SetPitch(pitch);
        sound->Run();
        const test::Heard heard = m_bench.Listen();
        EXPECT_NEAR(heard.left, expected.left, 0.02f);
        EXPECT_NEAR(heard.right, expected.right, 0.02f);
        EXPECT_NEAR(heard.hertz, expected.hertz, 6);
    }
}

TEST_F(Sound, SamplesLoopAtZeroAndStreamsAtOne) {
    for (const uint32_t count : {0, 1, 2}) {
        const OrmoPtr<ISound> sample = Sample(), stream = Stream();
        for (ISound* sound : {sample.Get(), stream.Get()}) {
            sound->SetLoopCount(count);
            sound->Run();
        }
        // Longer than two passes of the 0.5 s sample and one of the 1 s stream. Count 0 repeats a
        // sample for ever and count 1 a stream; a stream with 2 has ended too, though two passes
        // would last 2 s.
        m_bench.Listen(1.2f);
        EXPECT_EQ(sample->IsPlaying(), count == 0);
        EXPECT_EQ(stream->IsPlaying(), count == 1);
    }
}

TEST_F(Sound, ALoopBlockRepeatsOnlyItself) {
    const auto sound = Sample();
    sound->SetLoopBlock(0.1f, 0.2f);
    sound->Run();
    m_bench.Listen(0.75f);
    // The first 0.1 s plays once, then the block of 0.1 s repeats: 0.75 - 0.1 is six rounds and
    // 0.05 s, so the position is 0.1 + 0.05.
    EXPECT_NEAR(sound->GetTime(), 0.15f, 0.005f);
}

TEST_F(Sound, AnMp3StreamsFromAPackPausesResumesAndReportsItsEnd) {
    datagen::CPackWriter pack;
    pack.Add("music/packed.mp3", *GetSystemPtr<CStreamManager>()->ReadFile("song.mp3"));
    test::WriteFile("data.met", pack.Build());
    ASSERT_TRUE(GetSystemPtr<CStreamManager>()->MountPackFile("data.met"));
    const auto song = Stream("music/packed.mp3");
    ASSERT_TRUE(song);
    EXPECT_NEAR(song->GetDuration(), 1, 0.005f);
    song->AddListener(m_probe);
    song->Run();
    EXPECT_NEAR(m_bench.Listen(0.5f).hertz, 440, 6);

    m_bench->PauseAll(true);
    // Two seconds of silence outlast the song, so a position that ran on during the pause would
    // show.
    EXPECT_EQ(m_bench.Listen(2).left, 0);
    EXPECT_NEAR(song->GetTime(), 0.5f, 0.005f);
    m_bench->PauseAll(false);
    EXPECT_GT(m_bench.Listen(0.45f).left, 0.9f);
    // At 0.95 s the song is still running. TakeTypes empties the probe, so the next call sees just
    // what came after, once 1.05 s has passed the end.
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_RUN));
    m_bench.Listen(0.1f);
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_STOP));

    song->Run();
    EXPECT_GT(m_bench.Listen(0.9f).left, 0.9f) << "it plays again from its start";
}

TEST_F(Sound, StoppingAPausedSoundReportsItAndResumingDoesNotRestartIt) {
    const auto song = Stream();
    song->AddListener(m_probe);
    song->Run();
    song->SetPaused(true);
    song->Stop();
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_RUN, SCENE_STOP));
    // Pausing and resuming everything must not revive a sound that was stopped during its own
    // pause.
    m_bench->PauseAll(true);
    m_bench->PauseAll(false);
    EXPECT_FALSE(song->IsPlaying());
}

TEST_F(Sound, ARecordedRunPlaysASoundByItsFrameTime) {
    using namespace std::chrono_literals;
    const auto events = GetSystemPtr<CEventManager>();
    // While events are recorded, a sound's position follows the frame time that Tick sets and not
    // the audio device, so what the device has played has no say below.
    ASSERT_TRUE(events->SetMode(kEventModeRecord, "run.edp"));
    const auto song = Stream();
    song->AddListener(m_probe);
    song->Run();
    const auto loop = Sample();
    loop->SetLoopCount(0);
    loop->SetLoopBlock(0.1f, 0.2f);
    loop->Run();
    events->Tick();
    // Enough for the device to finish the 1 s song, yet without a Tick the sound's own time stands
    // still.
    m_bench.Listen(1.5f);
    EXPECT_TRUE(song->IsPlaying()) << "the device is done, but no frame time has passed";
    EXPECT_EQ(song->GetTime(), 0);

    song->SetPaused(true);
    // This fixture has no manual clock, so real time has to pass. The 1.1 s would end the song if
    // the pause counted.
    std::this_thread::sleep_for(1100ms);
    events->Tick();
    EXPECT_TRUE(song->IsPaused());
    EXPECT_EQ(song->GetTime(), 0);
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_RUN));

    song->SetPaused(false);
    std::this_thread::sleep_for(1100ms);
    events->Tick();
    EXPECT_FALSE(song->IsPlaying());
    EXPECT_EQ(song->GetTime(), song->GetDuration());
    // Lets the stop reach the probe before it is asked.
    m_bench.Listen(0.01f);
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_STOP));
    EXPECT_TRUE(loop->IsPlaying());
    // More than two seconds of frame time have gone by, but the block keeps the position between
    // its two ends.
    EXPECT_GE(loop->GetTime(), 0.1f);
    EXPECT_LT(loop->GetTime(), 0.2f);
}

TEST_F(Sound, ClonesShareTheDecodedSampleAndAStartAllocatesNothing) {
    const auto first = Sample();
    first->SetPitch(2);
    // With the file gone, the second sound can succeed only from what is already in memory. It
    // also takes over the pitch set on the first, hence 880.
    std::filesystem::remove("tone.wav");
    const auto second = Sample();
    ASSERT_TRUE(second);
    second->Run();
    EXPECT_NEAR(m_bench.Listen().hertz, 880, 6);

    // Counts from here on, after the first Run has done what a first play needs; starting again
    // must not allocate.
    CAllocationCounter allocations;
    second->Stop();
    second->Run();
    EXPECT_EQ(allocations.Take(), 0u);
}

TEST_F(Sound, OnlyAHigherPriorityStealsAVoice) {
    std::vector<OrmoPtr<ISound>> sounds;
    // One more than the 28 voices for samples. The vector keeps each sound alive, so that none
    // gives its voice back.
    for (int count = 0; count < 29; ++count) sounds.emplace_back(Sample())->Run();
    EXPECT_TRUE(sounds[27]->IsPlaying());
    EXPECT_FALSE(sounds[28]->IsRunning());

    sounds[0]->AddListener(m_probe);
    // Raises the priority. The sound that had no voice now takes the one of sounds[0], which
    // reports its stop.
    QueryPtr<IResource>(sounds[28])->SetFlags(3);
    sounds[28]->Run();
    EXPECT_TRUE(sounds[28]->IsPlaying());
    EXPECT_FALSE(sounds[0]->IsPlaying());
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(SCENE_STOP));
}

TEST_F(Sound, ASoundTakesNoSecondPlaceInAPool) {
    const OrmoPtr<CMilesSound> sound = QueryPtr<CMilesSound>(Sample());
    ASSERT_TRUE(sound);
    // Room for two, so the second call fails because of the sound and not for lack of space.
    CVoicePool pool(2);
    ASSERT_TRUE(pool.Acquire(*sound));
    EXPECT_BROKEN_CONTRACT((void)pool.Acquire(*sound), "the sound holds a place already");
}

TEST_F(Sound, AFifthStreamNeedsAnIdleVoiceAndItsLoserCanOpenAgain) {
    std::vector<OrmoPtr<ISound>> streams;
    for (int count = 0; count < 4; ++count) streams.emplace_back(Stream())->Run();
    // Unlike a sample, which loads and then fails to run, a stream can't even be opened while all
    // four voices are busy.
    EXPECT_FALSE(Stream());
    streams[2]->Stop();
    // Takes over the voice of the stopped stream. This temporary is gone by the end of the
    // statement, which frees the voice for streams[2] to open its file again.
    EXPECT_TRUE(Stream());
    streams[2]->Run();
    EXPECT_TRUE(streams[2]->IsPlaying());
}

TEST_F(Sound, DamagedFilesEndEarlyOrStaySilent) {
    test::WriteFile("empty.wav", "");
    EXPECT_FALSE(Sample("empty.wav"));
    test::WriteFile("junk.wav", "no sound at all");
    // Content that can't be decoded still gives a sample, a silent one, while a stream of it is
    // refused.
    EXPECT_TRUE(Sample("junk.wav"));
    EXPECT_FALSE(Stream("junk.wav"));

    for (const std::string name : {"tone.wav", "song.mp3"}) {
        const std::string whole = test::ReadFile(name);
        // Starts at 1, as a file cut to nothing is refused and the assertion below would fail. The
        // steps grow with the position, so the headers are covered most densely.
        for (size_t position = 1; position < whole.size(); position += 1 + position / 8) {
            for (const std::string& bytes :
                 {whole.substr(0, position), std::string(whole).replace(position, 1, "\x7F")}) {
                test::WriteFile("bad_" + name, bytes);
                const OrmoPtr<ISound> sample = Sample("bad_" + name), stream = Stream("bad_" + name);
                ASSERT_TRUE(sample) << name << position;
                sample->Run();
                if (stream) stream->Run();
                m_bench.Listen(1.2f);
                // Whatever the damage did to the length, the position may not run past it.
                EXPECT_LE(sample->GetTime(), sample->GetDuration());
            }
        }
    }
}

TEST_F(Sound, ASeriesRepeatsItsListAndWaitsWhilePaused) {
    WriteTone("high.wav", 0.5f, 880);
    const auto series = m_bench->CreateSoundSeries();
    for (const char* name : {"tone.wav", "high.wav"}) series->GetSounds()->Append(Stream(name));
    // Two passes of the list give 440, 880, 440 and 880 Hz.
    series->SetLoopCount(2);
    series->Advance(0);
    series->Run();
    for (const float hertz : {440, 880, 440, 880}) {
        series->SetPaused(true);
        // An Advance during the pause must not take the silent sound for a finished one and move
        // on to the next.
        series->Advance(0);
        series->SetPaused(false);
        EXPECT_NEAR(m_bench.Listen().hertz, hertz, 6);
        // Together with the Listen above this passes the end of the 0.5 s sound; the Advance that
        // follows starts the next one, or ends the series after the fourth.
        m_bench.Listen(0.4f);
        series->Advance(0);
    }
    EXPECT_FALSE(series->IsPlaying());
}

TEST_F(Sound, ShuttingDownTwiceIsHarmlessAndSoundsMayOutliveIt) {
    // Held by the sound system itself, so the weak pointer lasts until Shutdown and expires there.
    const OrmoWeakPtr<ISound> registered = m_bench->LoadSound("tone.wav", false);
    EXPECT_FALSE(registered.IsExpired());
    const OrmoPtr<ISound> sample = Sample(), stream = Stream();
    sample->Run();
    stream->Run();
    m_bench->Shutdown();
    m_bench->Shutdown();
    EXPECT_TRUE(registered.IsExpired());
    for (ISound* sound : {sample.Get(), stream.Get()}) {
        // Sounds that outlive the system may still be called, but they don't start.
        sound->Run();
        EXPECT_FALSE(sound->IsRunning());
    }
}

TEST(Mixer, KeepsTimeWithoutAnAudioDevice) {
    const datagen::Bytes wav = EncodeWav(datagen::CSignal(0.05f));
    platform::CMemorySource file(wav);
    const auto mixer = std::make_shared<platform::CMixer>();
    // SDL reads its driver from this variable. No driver has this name, so the output fails to
    // open and the mixer has to keep time by itself.
    setenv("SDL_AUDIODRIVER", "absent", 1);
    testing::internal::CaptureStderr();
    mixer->OpenOutput();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("No audio device"));
    // The environment belongs to the whole process, so a driver that exists is named again for
    // whatever opens audio later.
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    auto voice = mixer->OpenVoice(platform::CMixer::kSampleVoice, DecodeSample(file, platform::kWavContainer));
    voice.Start();
    // Waits in real time, at most about 10 s for a sound of 0.05 s, so a mixer that stands still
    // fails the test instead of hanging it.
    for (int wait = 0; wait < 1000 && voice.GetStatus() == platform::VoiceStatus::kPlaying; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(voice.GetStatus(), platform::VoiceStatus::kDone);
    EXPECT_EQ(voice.GetPosition(), voice.GetLength());
    // Without this, an empty sample would pass the comparison above with 0 on both sides.
    EXPECT_GT(voice.GetLength(), 0);
}

/// Every frame of the sample that `file` decodes to, as its two channels in turn.
std::vector<int16_t> DecodeWhole(const datagen::Bytes& file, const char* container) {
    platform::CMemorySource source(file);
    const auto sample = platform::DecodeSample(source, container);
    std::vector<int16_t> channels;
    if (!sample) return channels;
    // GetFrames takes the index of a frame and may return fewer than are left; an empty result
    // marks the end. Each frame adds two values, so half the size is the next index: 200 values
    // mean going on at frame 100.
    for (auto frames = sample->GetFrames(0); !frames.empty(); frames = sample->GetFrames(channels.size() / 2)) {
        for (const platform::StereoFrame& frame : frames) channels.insert(channels.end(), {frame.left, frame.right});
    }
    return channels;
}

TEST(SampleDecoding, GivesTheSameFramesOnTheCallerAndOnFourWorkers) {
    constexpr int kFiles = 8;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-0.8f, 0.8f);
    std::vector<std::pair<datagen::Bytes, const char*>> files;
    for (int index = 0; index < kFiles; ++index) {
        // Lengths from 0.05 to 0.4 s, so that jobs on several workers take different times and may
        // finish out of order.
        datagen::CSignal signal(0.05f * float(index + 1));
        for (float& sample : signal.GetSamples()) sample = noise(random);
        if (index % 2) {
            files.emplace_back(datagen::EncodeMp3(signal), platform::kMp3Container);
        } else {
            files.emplace_back(datagen::EncodeWav(signal), platform::kWavContainer);
        }
    }

    std::vector<std::vector<int16_t>> decoded[2];
    for (const unsigned workers : {0u, 4u}) {
        const auto pool = CreateObject<CWorkerPool>(workers);
        std::vector<std::shared_future<std::vector<int16_t>>> jobs;
        for (const auto& [file, container] : files) {
            // The file is captured by reference and stays valid because `files` outlives the pool
            // and its jobs.
            jobs.push_back(
                pool->Submit([&file = file, container = container] { return DecodeWhole(file, container); }));
        }
        // Results are collected in the order of submission, not of completion, so the same index
        // means the same file in both lists.
        for (const auto& job : jobs) decoded[workers > 0].push_back(TakeResult(job));
    }
    for (int index = 0; index < kFiles; ++index) {
        // DecodeWhole returns an empty list on failure, and two failures would otherwise count as
        // equal.
        EXPECT_GT(decoded[0][index].size(), 0u) << index;
        EXPECT_TRUE(decoded[0][index] == decoded[1][index]) << index;
    }
}

}  // namespace
}  // namespace ormo
