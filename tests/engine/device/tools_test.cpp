// The profiler's bars, and printing a frame.

#include <cstdlib>
#include <filesystem>

#include "engine/core/io/text.h"
#include "engine/core/system/profiler.h"
#include "engine/core/system/system.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/device/graphics_system.h"
#include "engine/render/device/print_device.h"
#include "platform/print/printer.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/platform/manual_clock.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

namespace fs = std::filesystem;
using test::IsColor;
using testing::HasSubstr;

// SetUp() leaves a frame open on a blue background, so each test has to end it before it captures
// the picture.
class FrameTools : public test::CRenderTest {
protected:
    FrameTools() : CRenderTest(640, 480) {}

    void SetUp() override {
        CRenderTest::SetUp();
        m_target->SetClearColor({0, 0, 1, 1});
        m_camera = GetSystemPtr<CCore>()->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        // A fatal failure in SetUp() keeps the test body from running, so the tests can count on
        // an open frame.
        ASSERT_TRUE(m_camera->BeginRender(kClearAll));
    }

    OrmoPtr<ICamera> m_camera;
};

TEST_F(FrameTools, TheProfilerSumsSectionsAndDrawsThem) {
    test::CManualClock clock;
    const auto profiler = GetSystemPtr<CSystem>()->GetProfiler();
    profiler->AddSection("physics", 0, 1, 0);
    profiler->AddSection("drawing", 1, 0, 0);
    profiler->BeginFrame();
    // Four steps of 10 make a frame of 40. Physics runs twice and sums to 20, while the section
    // that was never added counts towards the frame alone.
    for (const char* name : {"physics", "drawing", "physics", "unknown"}) {
        profiler->BeginSection(name);
        clock.Advance(10);
        profiler->EndSection(name);
        // Beginning a frame that is already open must not restart it, or the frame time would come
        // out below 40.
        profiler->BeginFrame();
    }
    profiler->EndFrame();
    EXPECT_TRUE(m_camera->EndRender());

    EXPECT_EQ(profiler->GetSectionTime("physics"), 20);
    EXPECT_EQ(profiler->GetFrameTime(), 40);
    const test::CPicture picture = Capture();
    // The bars use 6.4 pixels per unit of time, so drawing's 10 units are 64 pixels wide and 4
    // high.
    EXPECT_EQ(picture.Count(IsColor(255, 0, 0)), 64 * 4);
    EXPECT_THAT(picture.At(100, 479), IsColor(0, 255, 0));
    // The whole frame ends at 40 x 6.4 = 256, so 250 is still inside its yellow bar and 260 is
    // background.
    EXPECT_THAT(picture.At(250, 479), IsColor(255, 255, 0));
    EXPECT_THAT(picture.At(260, 479), IsColor(0, 0, 255));
    // Five marks cut the width of 640 into sixths: 640 / 6 = 106.67, hence 106, 213 and so on.
    for (const int x : {106, 213, 320, 426, 533}) EXPECT_THAT(picture.At(x, 465), IsColor(255, 255, 255)) << x;
}

TEST_F(FrameTools, ACapturedFrameReachesThePrinterIfThereIsOne) {
    EXPECT_TRUE(m_camera->EndRender());
    const auto target = GetSystemPtr<CGraphicsSystem>()->CreatePrintDevice()->GetPrintTarget();
    const auto print = [&](const std::string& lp) {
        test::WriteFile("lp", "#!/bin/sh\n" + lp);
        fs::permissions("lp", fs::perms::owner_all);
        target->SetImage(m_camera->CaptureImage());
        target->SetPrintRect(638, 100, 2);
        return target->Print();
    };
    const std::string path = std::getenv("PATH");
    // The current directory goes first, so that the script is found before a real `lp`.
    setenv("PATH", (fs::current_path().string() + ':' + path).c_str(), 1);
    EXPECT_FALSE(print("exit 1"));
    // The script saves its arguments and then its input, which is why the job file opens with the
    // title option and goes on with the PostScript.
    EXPECT_TRUE(print("{ echo \"$@\"; cat; } > job"));
    EXPECT_FALSE(target->Print()) << "the image is gone";
    setenv("PATH", path.c_str(), 1);

    const std::string job = test::ReadFile("job");
    EXPECT_THAT(job, HasSubstr("-t Brackwater Entertainment\n%!PS"));
    EXPECT_THAT(job, HasSubstr("/columns 2 def /rows 2 def"));
    // Two rows of two pixels, each the blue of the clear colour in hexadecimal.
    EXPECT_THAT(job, HasSubstr("\n0000ff0000ff0000ff0000ff\nshowpage"));
}

/// The colour of the page's pixel, as a PostScript interpreter draws the job on paper of `width` x `height` points.
class PrintedPage {
public:
    // Draws the file `job` from the current directory, so a print must have come first. On failure
    // the pixels stay empty, and IsDrawn() tells.
    PrintedPage(uint32_t width, uint32_t height) : m_width(width) {
        const std::string command = Format(
            "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r72 -dFIXEDMEDIA -dDEVICEWIDTHPOINTS=%u "
            "-dDEVICEHEIGHTPOINTS=%u -sOutputFile=page.ppm job",
            width, height);
        if (std::system(command.c_str()) != 0) return;
        // The pixels close the file, after a header with the interpreter's comments.
        const std::string file = test::ReadFile("page.ppm");
        // At 72 dots per inch a point is a pixel, with three bytes for each: 200 x 100 points take
        // 60000 bytes.
        const size_t size = size_t{width} * height * 3;
        if (file.starts_with("P6") && file.size() > size) m_pixels = file.substr(file.size() - size);
    }

    bool IsDrawn() const { return !m_pixels.empty(); }
    /// "red", "green" or "white".
    std::string At(uint32_t x, uint32_t y) const {
        // Rows run from the top: on a page 200 wide, (150, 50) starts at byte (50 x 200 + 150) x 3
        // = 30450.
        const size_t at = (size_t{y} * m_width + x) * 3;
        if (at + 3 > m_pixels.size()) return "outside";
        const auto red = static_cast<uint8_t>(m_pixels[at]);
        const auto green = static_cast<uint8_t>(m_pixels[at + 1]);
        if (red > 128 && green > 128) return "white";
        return red > 128 ? "red" : green > 128 ? "green" : "other";
    }

private:
    uint32_t m_width;
    std::string m_pixels;
};

// The picture is printed once and the same job is drawn on both pages, so the turn has to be
// decided by the PostScript itself from the size of the paper.
TEST(Printing, TurnsThePictureOnlyWhereItsShapeAndThePagesDiffer) {
    if (std::system("gs --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no PostScript interpreter";
    test::WriteFile("lp", "#!/bin/sh\ncat > job\n");
    fs::permissions("lp", fs::perms::owner_all);
    const std::string path = std::getenv("PATH");
    setenv("PATH", (fs::current_path().string() + ':' + path).c_str(), 1);
    // Two wide by one: red on the left, green on the right.
    platform::PrintPage picture{"picture", 2, 1, 2, 1, {255, 0, 0, 0, 255, 0}};
    const bool printed = platform::Print(picture);
    // The path is restored before the result is asserted, since a failed ASSERT leaves the test at
    // once.
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(printed);

    const PrintedPage wide(200, 100);
    ASSERT_TRUE(wide.IsDrawn());
    EXPECT_EQ(wide.At(50, 50), "red") << "a wide page shows the wide picture as it is";
    EXPECT_EQ(wide.At(150, 50), "green");

    const PrintedPage tall(100, 200);
    ASSERT_TRUE(tall.IsDrawn());
    // Green on top and red below: the picture's right end points up, a quarter turn to the left.
    EXPECT_EQ(tall.At(50, 50) + tall.At(50, 150), "greenred") << "a tall page shows it turned";
}

}  // namespace
}  // namespace ormo
