/*
 * Drives a render target from both ends: some tests call its message handlers directly, others
 * push SDL events into the queue or change the window and its mode. What comes out is read from a
 * probe registered with the event manager, or from the rasters and the captured picture. Pumping
 * moves native messages into the target, and a tick of the manager then delivers them, so both
 * must happen before a test looks at the probe. The later tests use no fixture, because they watch
 * the kit start, fail and stop, or need a window that does not exist yet.
 */
#include "engine/render/device/render_target.h"

#include <SDL.h>

#include "engine/core/io/byte_writer.h"
#include "engine/core/io/stream_manager.h"
#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/input/input_device.h"
#include "engine/render/device/graphics_system.h"
#include "engine/render/device/kit_services.h"
#include "platform/kit/image.h"
#include "platform/kit/kit.h"
#include "platform/kit/raster.h"
#include "platform/window/window.h"
#include "tests/support/engine/event_probe.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/formats/pack_writer.h"

namespace ormo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr VideoMode kSmall{320, 240, kFormatA8R8G8B8};

class RenderTarget : public test::CRenderTest {
protected:
    RenderTarget() { m_events->RegisterReceiver({CLASS_RENDER_TARGET, CLASS_KEYBOARD, CLASS_MOUSE}, m_probe); }

    CRenderTargetRW& Target() { return *m_target->QueryInterface<CRenderTargetRW>(); }

    // Returns the probe's own list, not a copy, and empties it on entry. A result is therefore
    // good only until the next call, and events delivered earlier are lost unless a test has read
    // them first.
    const std::vector<Event>& Pump() {
        m_probe->events.clear();
        m_target->PumpMessages();
        m_events->Tick();
        return m_probe->events;
    }

    const OrmoPtr<IEventManager> m_events = GetSystemPtr<CEventManager>();
    const OrmoPtr<test::CEventProbe> m_probe = CreateObject<test::CEventProbe>();
};

// The messages go in out of order, with the file first and the close request twice. Types 0 to 4
// must still come out once each and in rising order, with the file last.
TEST_F(RenderTarget, PostsFlagsOnceInAFixedOrderAndThenDroppedFiles) {
    const std::string longPath(1000, 'x');
    Target().HandleMessage(platform::FileDropped{longPath});
    Target().HandleMessage(platform::WindowResized{});
    Target().OnCommand(CRenderTargetRW::kCommandToggleMode);
    Target().HandleMessage(platform::FocusChanged{true});
    Target().HandleMessage(platform::CloseRequested{});
    Target().OnCommand(CRenderTargetRW::kCommandClose);

    // A copy, so that the values checked below do not depend on what later calls do to the probe's
    // list.
    const std::vector<Event> events = Pump();
    ASSERT_THAT(m_probe->TakeTypes(), ElementsAre(0, 1, 2, 3, 4));
    EXPECT_EQ(events[0].deviceID, m_target->GetIdentity());
    EXPECT_EQ(events[1].value, 1);
    const auto path = QueryPtr<IByteSeq>(events[4].object1);
    // The path travels as bytes with a closing zero: 1000 characters arrive as 1001 bytes, uncut.
    EXPECT_EQ(std::string(path->begin(), path->end()), longPath + '\0');
    EXPECT_THAT(Pump(), IsEmpty());

    // Disabling the target drops the close request that was still waiting, and enabling it again
    // does not bring it back.
    Target().HandleMessage(platform::CloseRequested{});
    Target().SetEnabled(false);
    Target().SetEnabled(true);
    EXPECT_THAT(Pump(), IsEmpty());
}

TEST_F(RenderTarget, APlaybackWhoseClockStandsStillStillHearsTheWindowClose) {
    // Readings that never move, so that no frame, which would pump the window, ever comes.
    constexpr int kReadings = 20000;
    CByteWriter record;
    for (const uint32_t word : {1u, 0u, 0u}) record.WriteU32(word);
    for (int reading = 0; reading < kReadings; ++reading) {
        record.WriteU8(1);
        record.WriteU32(1000);
    }
    record.WriteBytes(std::vector<uint8_t>(5, 0));
    test::WriteFile("still.edp", record.GetBytes());
    // The close event is what ends Run() here, well before the 20000 readings are used up if all
    // goes right.
    m_probe->react = [&](const Event& event) {
        if (event.Is(CLASS_RENDER_TARGET, IEVENT_RT_CLOSE)) m_events->Stop();
    };
    ASSERT_TRUE(m_events->SetMode(kEventModePlayback, "still.edp"));
    SDL_Event quit{.type = SDL_QUIT};  // as SDL makes of the signal that asks the game to end
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    m_events->Run();
    EXPECT_THAT(m_probe->TakeTypes(), Contains(IEVENT_RT_CLOSE));
    // A record played to its end would also let Run() return, so the mode is what tells the two
    // endings apart.
    EXPECT_EQ(m_events->GetMode(), kEventModePlayback) << "heard before the record ran out";
    EXPECT_TRUE(m_events->SetMode(kEventModeNormal));
}

TEST_F(RenderTarget, RastersFollowTheWindowAndTheMode) {
    ResizeWindow(400, 100);
    EXPECT_THAT(m_probe->TakeTypes(), ElementsAre(IEVENT_RT_RESIZED));
    EXPECT_EQ(m_target->GetFrameRaster()->GetRect(), (kit::Rect{0, 0, 400, 100}));
    EXPECT_EQ(m_target->GetDepthRaster()->GetRect(), (kit::Rect{0, 0, 400, 100}));

    // Asking for the mode the target is already in posts nothing.
    m_target->SetMode(kModeWindowed);
    EXPECT_THAT(Pump(), IsEmpty());
    m_target->SetMode(kModeFullScreen);
    // Full screen goes back to the size of the video mode, 320 x 240, and drops the 400 x 100 of
    // the window.
    EXPECT_EQ(m_target->GetWidth(), 320);
    EXPECT_EQ(m_target->GetFrameRaster()->GetRect(), (kit::Rect{0, 0, 320, 240}));

    m_target->GetFrameRaster()->Clear({255, 128, 0});
    EXPECT_TRUE(m_target->Present());
    EXPECT_THAT(Capture().At(5, 5), test::IsColor(255, 128, 0));
}

TEST_F(RenderTarget, NativeEventsReachTheDevicesInThePicturesPixels) {
    m_events->FindEventSource(CLASS_KEYBOARD)->SetEnabled(true);
    m_events->FindEventSource(CLASS_MOUSE)->SetEnabled(true);
    // The scale is the smaller of 1000 / 320 and 480 / 240, which is 2. The picture is then 640
    // wide, and (1000 - 640) / 2 leaves 180 on each side.
    ResizeWindow(1000, 480);
    m_target->SetMode(kModeFullScreen);  // The picture is doubled, with a bar of 180 pixels on each side.
    // Takes away the events of the resize and the mode change, so that the next pump returns the
    // keys alone.
    Pump();

    for (const SDL_Keycode key :
         {SDLK_q, SDLK_7, SDLK_F12, SDLK_KP_0, SDLK_KP_1, SDLK_LEFT, SDLK_KP_DIVIDE, SDLK_COMMA}) {
        SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = key}}};
        SDL_PushEvent(&event);
    }
    std::vector<uint32_t> codes;
    for (const Event& event : Pump()) codes.push_back(event.elementID);
    // Eight keys go in and seven codes come out, so one of them has no code and must post nothing.
    // Letters arrive as capitals.
    EXPECT_THAT(codes, ElementsAre('Q', '7', 268, 296, 287, 285, 301));

    SDL_Event motion{.motion = {.type = SDL_MOUSEMOTION, .x = 280, .y = 60}};
    SDL_PushEvent(&motion);
    // One motion gives two events, x before y: (280 - 180) / 2 = 50 and 60 / 2 = 30.
    EXPECT_THAT(Pump(), ElementsAre(testing::Field(&Event::value, 50), testing::Field(&Event::value, 30)));
}

TEST_F(RenderTarget, AKeyPressedBetweenFramesIsHeardAtTheNextPollWithoutAFrame) {
    m_events->FindEventSource(CLASS_KEYBOARD)->SetEnabled(true);
    Pump();
    m_probe->events.clear();

    // The main loop waiting for the frame timer ticks the event manager and draws nothing.
    SDL_Event event{.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_HOME}}};
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    // Not Pump(), which would call PumpMessages() and so hide whether a tick alone fetches the
    // key.
    m_events->Tick();
    ASSERT_EQ(m_probe->events.size(), 1u);
    EXPECT_TRUE(m_probe->events[0].Is(CLASS_KEYBOARD, IEVENT_BUTTON_DOWN));
}

// The second round shows that the first left nothing behind that stops a new start.
TEST(RenderTargetLife, CanRunAgainAfterItEndsButNotTwiceAtOnce) {
    for (int run = 0; run < 2; ++run) {
        auto target = CreateObject<CRenderTargetRW>();
        EXPECT_FALSE(target->GetDeviceCaps());
        ASSERT_TRUE(target->Init(kSmall, kModeWindowed));
        // The second target is a temporary and dies at the end of this statement. The checks after
        // it show that its failure and destruction leave the running one working.
        EXPECT_FALSE(CreateObject<CRenderTargetRW>()->Init(kSmall, kModeWindowed));
        EXPECT_GE(target->GetDeviceCaps().value().maxTextureSize, 1024);
        EXPECT_NE(target->GetDriverDescription(), "");
        EXPECT_TRUE(target->Present());

        // Releasing the target must stop the kit and take its input devices out of the event
        // manager.
        target.Reset();
        EXPECT_FALSE(kit::IsStarted());
        EXPECT_FALSE(GetSystemPtr<CEventManager>()->FindEventSource(CLASS_KEYBOARD));
    }
}

TEST(RenderTargetLife, FailsWithoutOpenGlAndLeavesTheKitStopped) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // An EXPECT, not an ASSERT, so that a failure still reaches the line that restores the driver
    // for the tests that follow.
    EXPECT_FALSE(CreateObject<CRenderTargetRW>()->Init(kSmall, kModeWindowed));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    EXPECT_FALSE(kit::IsStarted());
}

TEST(RenderTargetLife, AWindowThatCannotBeMadeSaysWhyInItsError) {
    // The display answered at start-up, and no longer does when the window is made.
    ASSERT_TRUE(GetSystemPtr<CGraphicsSystem>());
    // Set only after the graphics system is up, so that the failure falls on making the window and
    // not on start-up.
    setenv("SDL_VIDEODRIVER", "nonesuch", 1);
    EXPECT_FALSE(CreateObject<CRenderTargetRW>()->Init(kSmall, kModeWindowed));
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The error is what the player is shown.
    std::vector<std::string> errors;
    while (auto error = GetSystemPtr<CSystem>()->GetMessageLog()->PopError()) errors.push_back(std::move(*error));
    EXPECT_THAT(errors,
                Contains(testing::StartsWith("ORMO ERROR: RwEngineOpen() failed!\nNo window can be shown: the video "
                                             "driver SDL_VIDEODRIVER=nonesuch did not start")));
}

TEST(GraphicsSystem, ListsModesBeforeAnyWindowAndMakesTheTarget) {
    const auto graphics = GetSystemPtr<CGraphicsSystem>();
    ASSERT_TRUE(graphics);
    // The flag is false until a target has been made, and the last line of the test finds it true.
    EXPECT_FALSE(graphics->GetFlag());
    const auto device = graphics->GetCurrentVideoDevice();
    EXPECT_EQ(graphics->EnumerateVideoDevices()->Get(0)->GetName(), device->GetName());

    const auto modes = device->EnumerateModes();
    // The current mode comes first in the list. The two checks after it want modes of both pixel
    // formats.
    EXPECT_EQ(modes->Get(0), device->GetCurrentMode());
    EXPECT_THAT(modes->Items(), Contains(VideoMode{640, 480, kFormatR5G6B5}));
    EXPECT_THAT(modes->Items(), Contains(VideoMode{800, 600, kFormatA8R8G8B8}));

    const auto target = device->CreateRenderTarget({640, 480, kFormatR5G6B5}, kModeFullScreen);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetFrameRaster()->GetWidth(), 640);
    EXPECT_TRUE(graphics->GetFlag());
}

TEST(KitServices, KitReadsImagesOutOfAMountedPack) {
    datagen::CPackWriter pack;
    pack.Add("maps/Brick.png", kit::EncodePng(*kit::CImage::Create(5, 1)));
    test::WriteFile("art.met", pack.Build());
    ASSERT_TRUE(GetSystemPtr<CStreamManager>()->MountPackFile("art.met"));
    // Mounting the pack is not enough: the kit finds the image only once the engine's file system
    // is installed. A second installation is refused.
    EXPECT_FALSE(kit::ReadImage("maps\\brick"));
    ASSERT_TRUE(InstallEngineFileSystem());
    EXPECT_FALSE(InstallEngineFileSystem());

    // The name differs from the packed one in its slash, its case and its missing extension. The
    // width of 5 proves that it is the same image.
    const auto image = kit::ReadImage("maps\\brick");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 5);
    EXPECT_TRUE(kit::WriteImage(*image, "copy.bmp"));
    EXPECT_TRUE(kit::ReadImage("copy"));
}

}  // namespace
}  // namespace ormo
