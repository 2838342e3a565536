/*
 * Draws small scenes through a real OpenGL device and judges them by the colours of single pixels
 * or by pixel counts. The fixture opens a window, a device, a camera and a world for each test; a
 * test adds atomics or sectors, draws inside an update, and reads the camera's raster back as a
 * picture. At depth 10 one unit covers ten pixels, and most expected places follow from that.
 * Other tests swap OpenGL's entry points for functions that count calls or provoke an error, which
 * works once a first drawing has resolved them. Devices are replaced or dropped while geometry and
 * rasters still live, so those must survive it.
 */
#include <epoxy/gl.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <utility>

#include "platform/kit/atomic.h"
#include "platform/kit/camera.h"
#include "platform/kit/debug_font.h"
#include "platform/kit/gl/gl_device.h"
#include "platform/kit/gl/meshes.h"
#include "platform/kit/hierarchy.h"
#include "platform/kit/image.h"
#include "platform/kit/light.h"
#include "platform/kit/raster.h"
#include "platform/kit/skin.h"
#include "platform/kit/world.h"
#include "platform/window/window.h"
#include "tests/support/platform/broken_contract.h"
#include "tests/support/platform/new_counter.h"
#include "tests/support/platform/picture.h"

namespace kit {
namespace {

using test::CPicture;
using test::IsColor;

constexpr int kSize = 200;  // pixels
constexpr int kMiddle = kSize / 2;
constexpr Color kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kGrey{128, 128, 128};

/// Two pixels square, with the colours in reading order.
std::shared_ptr<CTexture> MakeTexture(const std::array<Color, 4>& colors) {
    const auto image = CImage::Create(2, 2);
    for (int index = 0; index < 4; ++index) image->SetPixel(index % 2, index / 2, colors[index]);
    auto texture = std::make_shared<CTexture>(CRaster::FromImage(*image));
    // Nearest filtering keeps the four colours apart up to their borders, so that a test can
    // expect one of them exactly.
    texture->sampling.filter = Filter::kNearest;
    return texture;
}

std::shared_ptr<CTexture> MakeTexture(Color color) {
    return MakeTexture({color, color, color, color});
}

/// A square about `centre` that faces +z, with its texture upright when seen from there.
std::shared_ptr<CGeometry> MakeQuad(uint32_t format, const Vec3& centre = {0, 0, -10}, float halfSize = 5) {
    // Texture coordinates from the top left, counter-clockwise as seen from +z. v grows downwards
    // while y grows upwards, hence 1 - 2 * uv.y below. With the defaults, corner 2 has uv (1, 1)
    // and lies at (5, -5, -10), and the square covers pixels 50 to 150 each way.
    constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    auto quad = CGeometry::Create(4, 2, format | kGeometryTextured2 | kGeometryNormals);
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 uv = kCorners[corner];
        quad->GetPositions()[corner] = centre + Vec3(2 * uv.x - 1, 1 - 2 * uv.y, 0) * halfSize;
        quad->GetNormals()[corner] = {0, 0, 1};
        quad->GetTexCoords(0)[corner] = quad->GetTexCoords(1)[corner] = uv;
    }
    quad->GetTriangles()[0] = {{0, 1, 2}};
    quad->GetTriangles()[1] = {{0, 2, 3}};
    quad->AddMaterial(std::make_shared<CMaterial>());
    return quad;
}

std::shared_ptr<CGeometry> MakeQuad(Color color, const Vec3& centre = {0, 0, -10}, float halfSize = 5) {
    // The material's colour has no effect without this flag; a plain square comes out white.
    auto quad = MakeQuad(kGeometryModulateColor, centre, halfSize);
    quad->GetMaterials()[0]->color = color;
    return quad;
}

/// Calls and indices sent through some of OpenGL's entry points, which are variables, while a counter lives. Each
/// entry point must have been called before, so that it holds the driver's function rather than the loader's.
struct SentCalls {
    int calls = 0;
    long indices = 0;
};
// Shared by all counted entry points, since the functions put in their place are plain functions
// with no object to write to. Counters that live at the same time would therefore add to, and take
// from, the same totals.
SentCalls g_sent;

// Keyed by the address of the entry point's variable, so that each entry point gets a `next` of
// its own.
template <auto kEntry>
struct CountedEntry;

// Deduces the argument list from the variable's type, so that Call has the very signature that
// callers expect of the entry point.
template <class... Args, void (**kEntry)(Args...)>
struct CountedEntry<kEntry> {
    static inline void (*next)(Args...) = nullptr;
    static void Call(Args... args) {
        ++g_sent.calls;
        next(args...);
    }
};

// Drawing has its own specialization because the number of indices has to be added up as well, and
// the general one does not know which argument that is.
template <>
struct CountedEntry<&glDrawRangeElementsBaseVertex> {
    static inline PFNGLDRAWRANGEELEMENTSBASEVERTEXPROC next = nullptr;
    static void Call(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type, const void* indices,
                     GLint baseVertex) {
        ++g_sent.calls;
        g_sent.indices += count;
        next(mode, start, end, count, type, indices, baseVertex);
    }
};

template <auto... kEntries>
class CCountedCalls {
public:
    // Saves each entry point before replacing it; the other order would make Call call itself. The
    // same happens if a second counter takes over an entry point that is already counted, so their
    // lives must not overlap.
    CCountedCalls() {
        g_sent = {};
        ((CountedEntry<kEntries>::next = *kEntries, *kEntries = &CountedEntry<kEntries>::Call), ...);
    }
    CCountedCalls(const CCountedCalls&) = delete;
    CCountedCalls& operator=(const CCountedCalls&) = delete;
    // Puts the saved functions back, so that whatever is drawn after the counter's scope runs
    // uncounted.
    ~CCountedCalls() { ((*kEntries = CountedEntry<kEntries>::next), ...); }

    // Empties the totals as it hands them out, so that each Take reports what was sent since the
    // one before.
    SentCalls Take() { return std::exchange(g_sent, {}); }
};

/// Everything that readies a draw, but for the vertices.
using CStateCalls = CCountedCalls<&glEnable, &glDisable, &glDepthMask, &glCullFace, &glBlendFuncSeparate, &glUseProgram,
                                  &glActiveTexture, &glBindTexture, &glBindSampler, &glUniform1fv, &glUniform3fv,
                                  &glUniform4fv, &glUniformMatrix3fv, &glUniformMatrix4fv>;
using CDrawCalls = CCountedCalls<&glDrawRangeElementsBaseVertex>;

/// A camera at the origin that looks along -z, so that +x is to the right, and sees 10 units each way at depth 10.
class KitDrawing : public testing::Test {
protected:
    void SetUp() override {
        OpenDevice();
        m_camera.raster = CRaster::Create({kSize, kSize, RasterType::kCamera});
        m_camera.depthRaster = CRaster::Create({kSize, kSize, RasterType::kDepth});
        m_camera.lens = {.nearClip = 1, .farClip = 100};
        m_camera.SetFrame(FacingAway());
        m_world.Add(m_camera);
    }
    // Drops the device while the window that it was created on still exists; the members are
    // destroyed after this.
    void TearDown() override { SetDevice(nullptr); }

    void OpenDevice() {
        std::string error;
        // The old device goes before its window, and the new window comes before its device. Tests
        // call this again in mid-life to replace both, so it must not assume that it runs on empty
        // members.
        SetDevice(nullptr);
        m_window.reset();
        m_window = platform::CWindow::Create("test", "test", {kSize, kSize}, error);
        ASSERT_TRUE(m_window) << error;
        SetDevice(gl::CreateDevice(*m_window, error));
        ASSERT_TRUE(GetDevice()) << error;
    }

    // Half a turn about y takes the frame's +z to -z. Lights use it as well as the camera, and
    // then shine along -z, straight onto squares that face +z.
    static std::shared_ptr<CFrame> FacingAway() {
        auto frame = std::make_shared<CFrame>();
        frame->Rotate({0, 1, 0}, 180, Combine::kReplace);
        return frame;
    }

    // Keeps the atomic behind a pointer of its own, so that the returned reference stays valid
    // when the vector grows.
    CAtomic& Add(std::shared_ptr<CGeometry> geometry) {
        CAtomic& atomic =
            *m_atomics.emplace_back(std::make_unique<CAtomic>(std::move(geometry), std::make_shared<CFrame>()));
        m_world.Add(atomic);
        return atomic;
    }

    void DrawWorld() {
        m_camera.Clear(kBlack, kClearColor | kClearDepth);
        ASSERT_TRUE(m_camera.BeginUpdate());
        m_world.Render();
        m_camera.EndUpdate();
    }

    CPicture Render() {
        DrawWorld();
        // The root, because a test may have set a view as the camera's raster, and pixel
        // coordinates are meant for the whole.
        return CPicture(m_camera.raster->GetRoot());
    }

    Color RenderMiddle() { return Render().At(kMiddle, kMiddle); }

    // Destroyed in reverse order: atomics, camera, world, and the window last.
    std::unique_ptr<platform::CWindow> m_window;
    CWorld m_world;
    CCamera m_camera;
    std::vector<std::unique_ptr<CAtomic>> m_atomics;
};

TEST_F(KitDrawing, TheDeviceStopsACallerThatBreaksItsTerms) {
    IDevice& device = *GetDevice();
    // A part of the camera's raster, which has no pixels of its own to upload, read back or show.
    const std::shared_ptr<CRaster> view = CRaster::CreateSub(m_camera.raster, {0, 0, kMiddle, kMiddle});
    std::vector<uint8_t> bytes(kSize);
    // The text names the case and is also what the report of the broken contract has to contain.
    // No update is open here, which is what makes the first two calls breaches.
    const std::pair<const char*, std::function<void()>> breaches[] = {
        {"immediate drawing outside a view", [&] { device.DrawImmediate({}); }},
        {"sectors drawn outside a view", [&] { device.DrawSectors({}, SectorPass::kOpaque, {}); }},
        {"a view uploaded", [&] { device.Upload(*view); }},
        {"a view read back", [&] { device.ReadBack(*view, bytes); }},
        {"200 x 200 pixels into 200 bytes", [&] { device.ReadBack(*m_camera.raster, bytes); }},
        {"a view shown in the window", [&] { device.ShowInWindow(view); }},
    };
    for (const auto& [text, breach] : breaches) {
        SCOPED_TRACE(text);
        EXPECT_BROKEN_CONTRACT(breach(), text);
    }
}

/// While it lives, every glClear asks OpenGL to clear buffers that do not exist, which OpenGL answers with an error.
class CBadClear {
public:
    // Clear is static and cannot reach the object, so it finds the driver's function through
    // s_next; m_previous is what the destructor restores. glClear must have been called before,
    // for the loader's first-call function would write the driver's address over this replacement.
    CBadClear() : m_previous(std::exchange(glClear, &Clear)) { s_next = m_previous; }
    CBadClear(const CBadClear&) = delete;
    CBadClear& operator=(const CBadClear&) = delete;
    ~CBadClear() { glClear = m_previous; }

private:
    // Ignores the mask it is given and sets all bits. Bits that name no buffer make OpenGL record
    // GL_INVALID_VALUE and clear nothing.
    static void Clear(GLbitfield) { s_next(~GLbitfield(0)); }

    static inline PFNGLCLEARPROC s_next = nullptr;
    PFNGLCLEARPROC m_previous;
};

/// Where the last breach was, kept by a handler that then throws as the tests' own does.
struct Breach {
    std::string file, text;
    int line = 0;
};
Breach g_breach;

// Keeps the file and line aside because the exception carries the text alone. It has to throw, as
// the tests' own handler does, so that the call that broke the contract does not go on.
void KeepAndThrow(const platform::BrokenContract& breach) {
    g_breach = {std::string(breach.file), std::string(breach.condition) + ": " + std::string(breach.detail),
                breach.line};
    throw test::ContractBroken(g_breach.text);
}

TEST_F(KitDrawing, AnOpenGlErrorIsABrokenContractThatNamesTheCallWhereTheKitMadeIt) {
    if (!platform::kContractsChecked) GTEST_SKIP() << "contracts are compiled out";
    Add(MakeQuad(kRed));
    DrawWorld();  // so that glClear holds the driver's function
    const platform::ContractHandler previous = platform::SetContractHandler(&KeepAndThrow);
    {
        // An error that a call outside the kit leaves is not the kit's next call's.
        glBindBuffer(GL_TEXTURE_2D, 0);
        // GL_TEXTURE_2D is no buffer target, so OpenGL has recorded GL_INVALID_ENUM and holds it
        // until somebody asks. The kit has to discard it before its own first call.
        EXPECT_NO_THROW(DrawWorld());
    }
    {
        // Scoped, so that glClear works again before the last drawing, which shows that the device
        // goes on after a breach.
        const CBadClear badClear;
        g_breach = {};
        EXPECT_THROW(m_camera.Clear(kBlack, kClearColor), test::ContractBroken);
        EXPECT_THAT(g_breach.text, testing::HasSubstr("glClear("));
        EXPECT_THAT(g_breach.text, testing::HasSubstr("GL_INVALID_VALUE"));
        EXPECT_THAT(g_breach.file, testing::EndsWith("platform/kit/gl/gl_device.cpp"));
        EXPECT_GT(g_breach.line, 0);
    }
    platform::SetContractHandler(previous);
    EXPECT_THAT(RenderMiddle(), IsColor(255, 0, 0));
}

TEST_F(KitDrawing, WorldIsTexturedUnmirroredLitAndFogged) {
    const auto material = std::make_shared<CMaterial>();
    material->texture = MakeTexture({kRed, kGreen, kBlue, kWhite});
    // The first square fills pixels 0 to 100 across at depth 10. The second is six times as large
    // and as far away, so it covers as much again to the right. One plane separates the two
    // sectors.
    std::vector<WorldSector> sectors = {{{{-10, -5, -10}, {0, 5, -10}}, MakeQuad(kGeometryLit, {-5, 0, -10}), {}},
                                        {{{0, -30, -60}, {60, 30, -60}}, MakeQuad(kGeometryLit, {30, 0, -60}, 30), {}}};
    ASSERT_TRUE(m_world.SetSectors(sectors, {{.left = {true, 0}, .right = {true, 1}}}, {material}));
    CLight sun(LightType::kDirectional);
    sun.SetFrame(FacingAway());
    sun.color = Vec4(0.8f);
    m_world.Add(sun);
    // Fog runs from 20 to the far clip at 100, so depth 60 is half way: red 204 falls to 102, and
    // half of the fog's blue 200 makes 100. The square at depth 10 stays clear. 204 itself is the
    // sun's 0.8 of 255.
    m_camera.lens.fogDistance = 20;
    GetRenderState().fog = true;
    GetRenderState().fogColor = {0, 0, 200};

    const CPicture picture = Render().Save("kit_world");
    EXPECT_THAT(picture.At(25, 75), IsColor(204, 0, 0));
    EXPECT_THAT(picture.At(75, 75), IsColor(0, 204, 0));
    EXPECT_THAT(picture.At(25, 125), IsColor(0, 0, 204));
    EXPECT_THAT(picture.At(125, 75), IsColor(102, 0, 100)) << "half way into the fog";

    int sectorsSeen = 0;
    // The callback takes the place of drawing, so the picture stays black although the near sector
    // is in view. With the far clip at 50 the sector at 60 is not offered at all, which leaves one
    // call.
    m_world.SetSectorCallback([&](const WorldSector&) { ++sectorsSeen; });
    m_camera.lens.farClip = 50;
    EXPECT_EQ(Render().Count(IsColor(0, 0, 0)), kSize * kSize);
    EXPECT_EQ(sectorsSeen, 1);
}

TEST_F(KitDrawing, VertexColorFollowsTheGeometrysFlags) {
    // Draws one square with the given flags and returns its colour. The last call's square is
    // dropped first, since it would lie in the same place. Prelight and material are set each
    // time, whether or not the flags make use of them.
    const auto shade = [this](uint32_t format) {
        const auto quad = MakeQuad(format);
        std::ranges::fill(quad->GetPrelight(), Color{100, 0, 0});
        *quad->GetMaterials()[0] = {.color = kGrey, .ambient = 0.5f};
        m_atomics.clear();
        Add(quad);
        return RenderMiddle();
    };
    EXPECT_THAT(shade(0), IsColor(255, 255, 255));
    EXPECT_THAT(shade(kGeometryModulateColor), IsColor(128, 128, 128));
    // Lit, with no light in the world yet, is black.
    EXPECT_THAT(shade(kGeometryLit), IsColor(0, 0, 0));

    CLight ambient(LightType::kAmbient);
    ambient.color = Vec4(0.4f);
    m_world.Add(ambient);
    // Without the lit flag the light is ignored. With it, 0.4 of light times 0.5 of ambient adds
    // 51 to each channel, so 100 becomes 151. The material's grey then scales that by 128/255, to
    // 76 and 26.
    EXPECT_THAT(shade(kGeometryPrelit), IsColor(100, 0, 0));
    EXPECT_THAT(shade(kGeometryLit | kGeometryPrelit), IsColor(151, 51, 51));
    EXPECT_THAT(shade(kGeometryLit | kGeometryPrelit | kGeometryModulateColor), IsColor(76, 26, 26));
    // A light flagged for the world alone no longer reaches atomics.
    ambient.flags = kLightWorld;
    EXPECT_THAT(shade(kGeometryLit), IsColor(0, 0, 0));
}

TEST_F(KitDrawing, LocalLightsFadeWithDistanceAndCone) {
    // A tiny square, so that distance and angle to the light are nearly the same all over it.
    Add(MakeQuad(kGeometryLit, {0, 0, -10}, 0.2f));
    // Type, degrees turned away from the square, and brightness. Distance 10 of a radius of 20
    // leaves half of 255, about 127. A cone cosine of 0.5 means 60 degrees, so a spot still
    // reaches the square at 45 and misses it at 80. The soft spot also fades towards the cone's
    // edge: (0.707 - 0.5) / (1 - 0.5) is 0.41, and 0.41 of 127 is about 53.
    const std::tuple<LightType, float, int> kCases[] = {{LightType::kPoint, 80, 127},
                                                        {LightType::kSpot, 45, 127},
                                                        {LightType::kSpot, 80, 0},
                                                        {LightType::kSoftSpot, 45, 53}};
    for (const auto& [type, degreesAside, brightness] : kCases) {
        // Lives for one round, so that the lights of earlier cases do not add to this one.
        CLight light(type);
        light.SetFrame(FacingAway());
        light.GetFrame()->Rotate({0, 1, 0}, degreesAside, Combine::kAfter);
        light.radius = 20;
        light.coneCosine = 0.5f;
        m_world.Add(light);
        EXPECT_NEAR(RenderMiddle().r, brightness, 3) << int(type);
    }
}

TEST_F(KitDrawing, TranslucentAtomicsBlendFromFarToNearAndHolesHideNothing) {
    // Added from near to far, the wrong order for blending, so the world has to sort them. Over
    // blue, green at half strength gives (0, 128, 127), and red over that gives (128, 64, 63).
    Add(MakeQuad(Color{255, 0, 0, 128}, {0, 0, -10}));
    Add(MakeQuad(Color{0, 255, 0, 128}, {0, 0, -12}));
    Add(MakeQuad(kBlue, {0, 0, -14}));
    EXPECT_THAT(Render().Save("kit_blending").At(kMiddle, kMiddle), IsColor(128, 64, 63));

    // Wholly transparent, nearest to the camera and drawn first. If its texels wrote depth, the
    // blue square behind it would fail the depth test and the middle would stay black.
    CAtomic fence(MakeQuad(0, {0, 0, -5}), nullptr);
    fence.GetGeometry()->GetMaterials()[0]->texture = MakeTexture(Color{255, 255, 255, 0});
    m_camera.Clear(kBlack, kClearColor | kClearDepth);
    m_camera.BeginUpdate();
    fence.Render();
    m_atomics.back()->Render();
    EXPECT_THAT(CPicture(*m_camera.raster).At(kMiddle, kMiddle), IsColor(0, 0, 255));
}

TEST_F(KitDrawing, MaterialEffectsAndLightMapsChangeTheSurface) {
    CAtomic& atomic = Add(MakeQuad(0));
    CMaterial& material = *atomic.GetGeometry()->GetMaterials()[0];
    // Red in the left column and green in the right. Pixel (75, 75) lies at u = 0.25, on red, and
    // the offset of a half moves it to 0.75, on green, where it stays for the checks that follow.
    material.texture = MakeTexture({kRed, kGreen, kRed, kGreen});
    const auto left = [this] { return Render().At(75, 75); };

    material.uvTransforms[0] = UvTransform{.offset = {0.5f, 0}};
    EXPECT_THAT(left(), IsColor(0, 255, 0));

    material.effect = MaterialEffect::kEnvironment;
    material.environment = {.texture = MakeTexture(kBlue), .coefficient = 0.5f};
    EXPECT_THAT(left(), IsColor(0, 255, 0)) << "effects are not enabled on the atomic";
    atomic.surface.effectsEnabled = true;
    // The environment is added on top: half of its blue 255 makes 128.
    EXPECT_THAT(left(), IsColor(0, 255, 128));

    material.effect = MaterialEffect::kDual;
    material.dual = {MakeTexture(kRed), Blend::kOne, Blend::kOne};
    // With both factors one the second texture is added, so red joins the green.
    EXPECT_THAT(left(), IsColor(255, 255, 0));

    material.effect = MaterialEffect::kNone;
    atomic.surface.lightMap.texture = MakeTexture(kGrey);
    // The light map multiplies: green 255 times 128/255.
    EXPECT_THAT(left(), IsColor(0, 128, 0));
}

TEST_F(KitDrawing, AMinifiedTextureShowsTheLevelsThatItsRasterAskedTheDeviceToMake) {
    constexpr int kTexels = 64;
    const auto checker = CImage::Create(kTexels, kTexels / 4);
    // The row is wide by an even number of texels, so the parity of `texel` is that of its column,
    // and adding the row makes a checkerboard. Two by two texels average to half red and half blue
    // at each smaller level, while the full image would show pure red or pure blue.
    for (int texel = 0; texel < kTexels * kTexels / 4; ++texel)
        checker->SetPixel(texel % kTexels, texel / kTexels, (texel + texel / kTexels) % 2 ? kRed : kBlue);
    CMaterial& material = *Add(MakeQuad(0, {0, 0, -10}, 0.4f)).GetGeometry()->GetMaterials()[0];
    material.texture = std::make_shared<CTexture>(CRaster::FromImage(*checker, kRasterMipmap | kRasterAutoMipmap));
    material.texture->sampling.filter = Filter::kMipNearest;
    // Eight texels to a pixel across: the level of 8 x 2, where red and blue are even.
    EXPECT_THAT(RenderMiddle(), IsColor(128, 0, 128));
}

TEST_F(KitDrawing, SkinBendsWithItsBonesAndStaysStraightWithoutThem) {
    const auto quad = MakeQuad(kRed, {0, 0, -10}, 2);
    auto skin = std::make_shared<CSkin>();
    // The square's top corners, 0 and 3, follow bone 1 and the bottom ones bone 0.
    skin->vertexBones = {{1}, {0}, {0}, {1}};
    skin->vertexWeights.assign(4, {1});
    skin->inverseBindMatrices = {kIdentity, Translation({0, -2, 0})};
    ASSERT_TRUE(quad->SetSkin(skin));
    CAtomic& atomic = Add(quad);
    atomic.SetHierarchy(std::make_shared<CHierarchy>(std::vector<HierarchyNode>{{0, 0, 0}, {1, 1, kNodePop}}));
    // The inverse bind matrix takes the top corners down by 2 and this brings them back up, 6
    // further right. The top edge then runs from pixel 140 to 180 and the bottom edge stays at 80
    // to 120, so the square leans: (160, 83) is covered and (100, 83) is not.
    atomic.GetHierarchy()->GetMatrices()[1] = Translation({6, 2, 0});

    const CPicture bent = Render().Save("kit_skin");
    EXPECT_THAT(bent.At(160, 83), IsColor(255, 0, 0));
    EXPECT_THAT(bent.At(100, 83), IsColor(0, 0, 0));
    EXPECT_THAT(bent.At(100, 118), IsColor(255, 0, 0));

    // Without a hierarchy the skin is ignored and the square stands upright again, over (100, 83).
    atomic.SetHierarchy(nullptr);
    EXPECT_THAT(Render().At(100, 83), IsColor(255, 0, 0));
}

TEST_F(KitDrawing, SkinsThatFillTheStreamBufferBendAsOneDoes) {
    // Each streams some 1.4 MB of positions and normals, so that the third starts the buffer afresh between the two.
    constexpr int kVertexCount = 60000;
    const auto quad = MakeQuad(kRed, {0, 0, -10}, 2);
    auto large = CGeometry::Create(kVertexCount, kVertexCount / 3, quad->GetFlags());
    std::ranges::copy(quad->GetPositions(), large->GetPositions().begin());
    std::ranges::copy(quad->GetNormals(), large->GetNormals().begin());
    std::ranges::copy(quad->GetTriangles(), large->GetTriangles().begin());
    // Only the vertices that triangles name are streamed. The rest lie at the eye, where their triangles show nothing.
    const std::span<Triangle> triangles = large->GetTriangles();
    for (size_t triangle = 2; triangle < triangles.size(); ++triangle) {
        // Triangles 0 and 1 are the square's, on vertices 0 to 3. The others take three fresh
        // vertices each, up to 59997, which stays below the vertex count and within 16 bits.
        const auto first = uint16_t(4 + 3 * (triangle - 2));
        triangles[triangle] = {{first, uint16_t(first + 1), uint16_t(first + 2)}};
    }
    large->AddMaterial(quad->GetMaterials()[0]);
    auto skin = std::make_shared<CSkin>();
    skin->vertexBones.assign(kVertexCount, {0});
    skin->vertexBones[0] = skin->vertexBones[3] = {1};
    skin->vertexWeights.assign(kVertexCount, {1});
    skin->inverseBindMatrices = {kIdentity, Translation({0, -2, 0})};
    ASSERT_TRUE(large->SetSkin(skin));
    // The first two bend out of sight.
    for (const float shift : {100.0f, 100.0f, 6.0f}) {
        // All three share one geometry and one skin but have their own bones, so the bent vertices
        // of one cannot serve another and each is streamed.
        CAtomic& atomic = Add(large);
        atomic.SetHierarchy(std::make_shared<CHierarchy>(std::vector<HierarchyNode>{{0, 0, 0}, {1, 1, kNodePop}}));
        atomic.GetHierarchy()->GetMatrices()[1] = Translation({shift, 2, 0});
        // Moves the bottom corners too, or the square would stretch from the middle of the view
        // out to the side. The last atomic keeps its bottom in place and has to look like the
        // single skin of the test before.
        if (shift > 10) atomic.GetHierarchy()->GetMatrices()[0] = Translation({shift, 0, 0});
    }

    const CPicture bent = Render();
    EXPECT_THAT(bent.At(160, 83), IsColor(255, 0, 0));
    EXPECT_THAT(bent.At(100, 83), IsColor(0, 0, 0));
    EXPECT_THAT(bent.At(100, 118), IsColor(255, 0, 0));
}

TEST_F(KitDrawing, MaterialsThatShareVerticesDrawTheirOwnTrianglesFromTheirOwnVertices) {
    // Four squares of a 3 x 3 grid of vertices, red at the top left and bottom right, green elsewhere, listed in turn.
    constexpr int kSide = 3;
    constexpr float kSpacing = 10;  // units: a square is a quarter of the view at depth 10
    auto grid = CGeometry::Create(kSide * kSide, 8, kGeometryModulateColor);
    for (int vertex = 0; vertex < kSide * kSide; ++vertex)
        grid->GetPositions()[vertex] = Vec3(vertex % kSide - 1, 1 - vertex / kSide, 0) * kSpacing + Vec3(0, 0, -10);
    for (int square = 0; square < 4; ++square) {
        // The square's top left vertex: 0, 1, 3 and 4. Squares 1 and 2 take material 1, squares 0
        // and 3 material 0.
        const auto corner = uint16_t(square % 2 + square / 2 * kSide);
        const auto material = uint16_t(square == 1 || square == 2);
        grid->GetTriangles()[2 * square] = {{corner, uint16_t(corner + kSide), uint16_t(corner + kSide + 1)}, material};
        grid->GetTriangles()[2 * square + 1] = {{corner, uint16_t(corner + kSide + 1), uint16_t(corner + 1)}, material};
    }
    for (const Color color : {kRed, kGreen}) grid->AddMaterial(std::make_shared<CMaterial>(CMaterial{.color = color}));
    CAtomic& atomic = Add(grid);
    const auto expectSquares = [this](int shift) {
        const CPicture picture = Render();
        EXPECT_THAT(picture.At(50 + shift, 50), IsColor(255, 0, 0));
        EXPECT_THAT(picture.At(150 + shift, 50), IsColor(0, 255, 0));
        EXPECT_THAT(picture.At(50 + shift, 150), IsColor(0, 255, 0));
        EXPECT_THAT(picture.At(150 + shift, 150), IsColor(255, 0, 0));
    };
    expectSquares(0);

    const auto* mesh = dynamic_cast<const gl::CMesh*>(grid->GetDeviceData());
    ASSERT_TRUE(mesh);
    // Squares 0 and 3 use vertices 0, 1, 3, 4 and 4, 5, 7, 8, which share one: seven in all. The
    // other two squares also come to seven, without vertices 0 and 8. The batches exist since the
    // first drawing above.
    for (const gl::Batch& batch : mesh->GetBatches()) EXPECT_EQ(batch.vertexCount, 7u) << "of 9";

    SCOPED_TRACE("streamed");
    const int target = grid->AddMorphTarget();
    for (int vertex = 0; vertex < kSide * kSide; ++vertex)
        grid->GetPositions(target)[vertex] = grid->GetPositions()[vertex] + Vec3(-1, 0, 0);
    // Half of the target's shift by one unit is half a unit, or five pixels to the left. Morphed
    // vertices no longer match those in the mesh, so each material has to find its own among
    // streamed ones.
    atomic.morph = {0, target, 0.5f};
    expectSquares(-5);
}

TEST_F(KitDrawing, UnlockedGeometryMorphsLevelsAndCullingShow) {
    const auto quad = MakeQuad(kGeometryPrelit);
    CAtomic& atomic = Add(quad);
    EXPECT_THAT(RenderMiddle(), IsColor(255, 255, 255));
    // Writing between Lock and Unlock, with the flag for what is written, tells the device that
    // its copy is out of date. The square has been drawn white already, so a stale copy would
    // show.
    quad->Lock(kLockPrelight);
    std::ranges::fill(quad->GetPrelight(), kGreen);
    quad->Unlock();
    EXPECT_THAT(RenderMiddle(), IsColor(0, 255, 0));

    const int target = quad->AddMorphTarget();
    for (int vertex = 0; vertex < 4; ++vertex)
        quad->GetPositions(target)[vertex] = quad->GetPositions()[vertex] + Vec3(8, 0, 0);
    // Half of a shift by 8 units is 40 pixels: the square moves to 90 to 190 across and keeps its
    // 100 x 100 pixels.
    atomic.morph = {0, target, 0.5f};
    EXPECT_EQ(Render().Count(IsColor(0, 255, 0)), 100 * 100);
    EXPECT_THAT(Render().At(185, kMiddle), IsColor(0, 255, 0));

    atomic.morph = {};
    // The frame starts at the camera's own place, where the first geometry is still the one shown.
    // Moved 35 units away, the atomic switches to the larger blue one.
    atomic.EditLods().geometries[2] = MakeQuad(kBlue, {0, 0, -10}, 10);
    atomic.EditLods().scale = 0.1f;
    EXPECT_THAT(RenderMiddle(), IsColor(0, 255, 0));
    atomic.GetFrame()->Translate({0, 0, -35}, Combine::kAfter);
    EXPECT_THAT(RenderMiddle(), IsColor(0, 0, 255));

    // The square faces the camera, so culling front faces leaves nothing.
    GetRenderState().cull = Cull::kFront;
    EXPECT_THAT(RenderMiddle(), IsColor(0, 0, 0));
}

TEST_F(KitDrawing, ViewportsClearAndDrawApart) {
    const auto frame = m_camera.raster, depth = m_camera.depthRaster;
    CAtomic atomic(MakeQuad(kWhite), nullptr);
    // The second rectangle reaches far below the raster and is cut to the 120 rows that are left.
    // The projection fits each view, so the square covers half of its width and half of its
    // height, a quarter of its area, and the clear colour keeps three quarters.
    for (const auto& [rect, color] :
         {std::pair{Rect{0, 0, kSize, 80}, kRed}, std::pair{Rect{0, 80, kSize, 500}, kBlue}}) {
        m_camera.raster = CRaster::CreateSub(frame, rect);
        m_camera.depthRaster = CRaster::CreateSub(depth, rect);
        m_camera.Clear(color, kClearColor | kClearDepth);
        ASSERT_TRUE(m_camera.BeginUpdate());
        atomic.Render();
        m_camera.EndUpdate();
    }
    ASSERT_TRUE(m_camera.Present(false, PresentShown::kAtOnce));
    const CPicture picture = CPicture(*frame).Save("kit_viewports");
    EXPECT_EQ(picture.Count(IsColor(255, 0, 0)), 80 * kSize * 3 / 4);
    EXPECT_EQ(picture.Count(IsColor(0, 0, 255)), 120 * kSize * 3 / 4);
    EXPECT_THAT(picture.At(kMiddle, 40), IsColor(255, 255, 255));
    // A picture of a view counts from the view's own corner, so its (0, 0) is the frame's (0, 80).
    EXPECT_THAT(CPicture(*m_camera.raster).At(0, 0), IsColor(0, 0, 255));
}

TEST_F(KitDrawing, RenderedTextureIsUprightAndTheInterruptedUpdateGoesOn) {
    CAtomic subject(MakeQuad(0, {0, 0, -10}, 10), nullptr);
    subject.GetGeometry()->GetMaterials()[0]->texture = MakeTexture({kRed, kGreen, kBlue, kWhite});
    const auto inner = m_camera.Clone();
    inner->raster = CRaster::Create({32, 32, RasterType::kCameraTexture});
    CAtomic screen(MakeQuad(0), nullptr);
    screen.GetGeometry()->GetMaterials()[0]->texture = std::make_shared<CTexture>(inner->raster);

    m_camera.Clear(kGrey, kClearColor | kClearDepth);
    ASSERT_TRUE(m_camera.BeginUpdate());
    // Begins inside the outer camera's update. Its end has to give the drawing back to the outer
    // raster, with what was there: the grey at (10, 10) was cleared before the interruption.
    ASSERT_TRUE(inner->BeginUpdate());
    subject.Render();
    inner->EndUpdate();
    // Shows the texture just drawn on a square over pixels 50 to 150. Red at the top left and
    // green at the top right prove that it is neither upside down nor mirrored.
    screen.Render();

    const CPicture picture = CPicture(*m_camera.raster).Save("kit_render_to_texture");
    EXPECT_THAT(picture.At(75, 75), IsColor(255, 0, 0));
    EXPECT_THAT(picture.At(125, 75), IsColor(0, 255, 0));
    EXPECT_THAT(picture.At(10, 10), IsColor(128, 128, 128));
}

TEST_F(KitDrawing, ScreenQuadCopiesTexelForPixel) {
    const auto noise = CImage::Create(kSize, kSize, 24);
    for (size_t index = 0; index < noise->GetPixels().size(); ++index)
        noise->GetPixels()[index] = uint8_t(index * index >> 3);
    ASSERT_TRUE(m_camera.raster->SetFromImage(*noise));
    const auto copy = CRaster::Create({kSize, kSize, RasterType::kCameraTexture});
    ASSERT_TRUE(copy->CopyFrom(*m_camera.raster, true));

    std::vector<Vertex2D> quad;
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, kSize), Vec2(kSize, 0), Vec2(kSize, kSize)}) {
        // Whole positions are pixel centres, so pixel x gets u = (x + 0.5) / 200, the centre of
        // texel x. Without the half, samples would fall on the borders between texels and could
        // take the neighbour.
        quad.push_back({.position = corner, .uv = (corner + 0.5f) / float(kSize)});
    }
    EXPECT_FALSE(Draw2D(Primitive::kTriangleStrip, quad)) << "outside an update";
    m_camera.Clear(kRed, kClearColor | kClearDepth);
    m_camera.BeginUpdate();
    GetRenderState().raster = copy;
    // Index 4 is past the four vertices, so the call has to refuse and draw nothing.
    EXPECT_FALSE(Draw2D(Primitive::kTriangleList, quad, std::array<uint16_t, 3>{0, 1, 4}));
    EXPECT_TRUE(Draw2D(Primitive::kTriangleStrip, quad));

    const CPicture picture(*m_camera.raster);
    int wrong = 0;
    for (int pixel = 0; pixel < kSize * kSize; ++pixel) {
        wrong += picture.At(pixel % kSize, pixel / kSize) != noise->GetPixel(pixel % kSize, pixel / kSize);
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(KitDrawing, TheWindowsRasterIsDrawnIntoTheWindowPixelForPixelAsOffscreen) {
    CAtomic& tilted = Add(MakeQuad(0, {1, 2, -10}, 6));
    tilted.GetGeometry()->GetMaterials()[0]->texture = MakeTexture({kRed, kGreen, kBlue, kWhite});
    // An odd angle makes the edges cross pixels at many different offsets, where any difference in
    // rounding between window and raster would show.
    tilted.GetFrame()->Rotate({0, 0, 1}, 17, Combine::kReplace);
    const auto frame = m_camera.raster, depth = m_camera.depthRaster;
    const auto draw = [&] {
        m_camera.raster = frame;
        m_camera.depthRaster = depth;
        DrawWorld();
        // A part of its own, and edges through pixel centres, where the rule for ties decides.
        m_camera.raster = CRaster::CreateSub(frame, {30, 120, 110, 60});
        m_camera.depthRaster = CRaster::CreateSub(depth, {30, 120, 110, 60});
        m_camera.Clear(kGrey, kClearColor | kClearDepth);
        ASSERT_TRUE(m_camera.BeginUpdate());
        const Vertex2D corners[] = {{.position = {10, 10}, .color = kBlue},
                                    {.position = {10, 40}, .color = kBlue},
                                    {.position = {70, 5}, .color = kGreen}};
        Draw2D(Primitive::kTriangleList, corners);
        // Counts from the view's corner at (30, 120), so in the whole raster it allows 90 to 119
        // across and 140 to 164 down, the limits tried below.
        GetRenderState().scissor = Rect{60, 20, 30, 25};
        const Vertex2D whole[] = {{{0, 0}}, {{0, kSize}}, {{kSize, 0}}, {{kSize, kSize}}};
        Draw2D(Primitive::kTriangleStrip, whole);
        // The render state outlives this drawing, and a scissor left behind would cut the next
        // one.
        GetRenderState().scissor.reset();
        m_camera.EndUpdate();
    };
    draw();
    const CPicture offscreen(*frame);
    for (const auto& [x, y, inside] :
         {std::tuple{90, 140, true}, {119, 164, true}, {89, 140, false}, {120, 164, false}, {119, 165, false}}) {
        EXPECT_EQ(offscreen.At(x, y) == kWhite, inside) << "the scissor at " << x << ", " << y;
    }

    frame->Clear(kBlack);
    // From here the same drawing goes into the window. It is copied once before it is presented
    // and read once after, and both have to equal the offscreen picture exactly.
    GetDevice()->ShowInWindow(frame);
    draw();
    const auto copy = CRaster::Create({kSize, kSize, RasterType::kCameraTexture});
    ASSERT_TRUE(copy->CopyFrom(*frame, false));
    ASSERT_TRUE(m_camera.Present(false, PresentShown::kAtOnce));
    const CPicture inWindow = CPicture(*frame).Save("kit_in_window");
    const CPicture copied(*copy);
    int wrong = 0;
    for (int pixel = 0; pixel < kSize * kSize; ++pixel) {
        const int x = pixel % kSize, y = pixel / kSize;
        wrong += inWindow.At(x, y) != offscreen.At(x, y) || copied.At(x, y) != offscreen.At(x, y);
    }
    EXPECT_EQ(wrong, 0);

    frame->Clear(kRed);
    EXPECT_EQ(CPicture(*frame).Count(IsColor(255, 0, 0)), kSize * kSize) << "written pixels reach the window";
    GetDevice()->ShowInWindow(nullptr);
    // Blackens the raster's own pixels while the window does not show it. If the drawing that
    // follows also went into the raster, they would not all be black at the end.
    frame->Clear(kBlack);
    GetDevice()->ShowInWindow(frame);
    draw();
    GetDevice()->ShowInWindow(nullptr);
    EXPECT_EQ(CPicture(*frame).Count(IsColor(0, 0, 0)), kSize * kSize) << "the drawing went into the window alone";
}

TEST_F(KitDrawing, PixelsWrittenIntoTheWindowsRasterReachTheWindowEachInItsPlace) {
    const std::shared_ptr<CRaster> frame = m_camera.raster;
    GetDevice()->ShowInWindow(frame);
    m_camera.Clear(kBlack, kClearColor | kClearDepth);
    // Pixels are the bytes B, G, R and a fourth.
    const std::span<uint8_t> bytes = frame->Lock();
    // Without the quotient the bytes would repeat every 256, which is 64 pixels, and pixels
    // misplaced by that much would pass.
    for (size_t index = 0; index < bytes.size(); ++index) bytes[index] = uint8_t(index * 7 + index / 1013);
    // Copied before Unlock, while the locked bytes may still be read.
    const std::vector<uint8_t> written(bytes.begin(), bytes.end());
    const auto stride = size_t(frame->GetStride());
    frame->Unlock();
    ASSERT_TRUE(m_camera.BeginUpdate());
    const Vertex2D corner[] = {{.position = {0, 0}, .color = kBlue},
                               {.position = {0, 10}, .color = kBlue},
                               {.position = {10, 0}, .color = kBlue}};
    Draw2D(Primitive::kTriangleList, corner);
    m_camera.EndUpdate();
    const CPicture drawn = CPicture(*frame).Save("kit_written_in_window");
    GetDevice()->ShowInWindow(nullptr);

    int wrong = 0;
    for (int pixel = 0; pixel < kSize * kSize; ++pixel) {
        const int x = pixel % kSize, y = pixel / kSize;
        const uint8_t* was = &written[y * stride + x * 4];
        const Color is = drawn.At(x, y);
        // Leaves out the corner that the blue triangle covers, whose legs are 10 pixels long, with
        // some margin for its edge. The fourth byte is not compared.
        wrong += x + y > 12 && (is.b != was[0] || is.g != was[1] || is.r != was[2]);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_THAT(drawn.At(2, 2), IsColor(0, 0, 255)) << "drawn over the written pixels";
}

TEST_F(KitDrawing, ImmediateDrawsKeepTheirOwnStatesAndOrderAroundALock) {
    // Four units wide at depth 10, so each square covers 40 x 40 pixels; x = -6, 0 and 6 keep the
    // three places apart.
    const auto drawSquare = [](Color color, float x) {
        const Vertex3D corners[] = {{{-2, 2, 0}, color}, {{-2, -2, 0}, color}, {{2, 2, 0}, color}, {{2, -2, 0}, color}};
        Draw3D(Primitive::kTriangleStrip, corners, {}, Translation({x, 0, -10}));
    };
    m_camera.Clear(kBlack, kClearColor | kClearDepth);
    m_camera.BeginUpdate();
    drawSquare(kRed, -6);
    // Blue at 128 of 255 over the red leaves 127 red and 128 blue, which holds only if the two are
    // drawn in the order of the calls.
    drawSquare({0, 0, 255, 128}, -6);
    GetRenderState().raster = MakeTexture(kGreen)->raster;
    drawSquare(kWhite, 0);
    // Locks the target in mid-update and whitens its first row. Squares asked for earlier must be
    // in it by then, and later ones must still be drawn after it.
    std::ranges::fill(m_camera.raster->Lock().first(m_camera.raster->GetStride()), 255);
    m_camera.raster->Unlock();
    // The green square has already used this texture and must stay green, so the clear may not
    // overtake it. The next square then has to see the new grey.
    GetRenderState().raster->Clear(kGrey);
    drawSquare(kWhite, 6);
    CDebugFont font(kWhite, kBlue);
    font.Print("Pack my box: 5 dozen jugs\n0123456789 {QWXY} (1+2)=%", 0, 10);
    font.Flush();

    const CPicture picture = CPicture(*m_camera.raster).Save("kit_immediate");
    EXPECT_EQ(picture.Count(IsColor(127, 0, 128)), 40 * 40);
    EXPECT_EQ(picture.Count(IsColor(0, 255, 0)), 40 * 40);
    EXPECT_EQ(picture.Count(IsColor(128, 128, 128)), 40 * 40);
    EXPECT_THAT(picture.At(kMiddle, 0), IsColor(255, 255, 255));
    EXPECT_THAT(picture.At(1, 20), IsColor(255, 255, 255)) << "the foot of the P";
    EXPECT_THAT(picture.At(5, 20), IsColor(0, 0, 255));
}

TEST_F(KitDrawing, ImmediateBatchesThatFillTheStreamDrawAsOneDoes) {
    // Each batch streams some 1.7 MB of vertices and indices, and the stream takes four of them before it starts
    // afresh. The first three lie out of sight. Only the last four vertices of each make its square; the rest lie in a
    // point.
    constexpr size_t kVertexCount = 60000;
    std::vector<Vertex3D> vertices(kVertexCount);
    // Triangles whose corners are all vertex 0 have no area and show nothing, yet their indices
    // still fill the stream.
    std::vector<uint16_t> indices(kVertexCount, 0);
    // 59996, so that the last corner, 59999, still fits a 16-bit index.
    const uint16_t last = kVertexCount - 4;
    for (const uint16_t corner : {0, 1, 2, 2, 1, 3}) indices.push_back(last + corner);
    m_camera.Clear(kBlack, kClearColor | kClearDepth);
    ASSERT_TRUE(m_camera.BeginUpdate());
    for (const auto& [x, color] :
         {std::pair{100.0f, kRed}, {100.0f, kRed}, {100.0f, kRed}, {-6.0f, kRed}, {0.0f, kGreen}, {6.0f, kBlue}}) {
        const Vec3 corners[] = {{-2, 2, 0}, {-2, -2, 0}, {2, 2, 0}, {2, -2, 0}};
        // Overwrites the vertices that the batch before was drawn from. Draw3D must have taken
        // them by the time it returns.
        for (size_t corner = 0; corner < 4; ++corner) vertices[last + corner] = {corners[corner], color};
        // A state that differs from the last batch's keeps each apart.
        GetRenderState().depthWrite = !GetRenderState().depthWrite;
        // A batch lost or overwritten when the stream starts afresh would leave its square's count
        // below 1600.
        EXPECT_TRUE(Draw3D(Primitive::kTriangleList, vertices, indices, Translation({x, 0, -10})));
    }
    m_camera.EndUpdate();

    const CPicture picture(*m_camera.raster);
    EXPECT_EQ(picture.Count(IsColor(255, 0, 0)), 40 * 40);
    EXPECT_EQ(picture.Count(IsColor(0, 255, 0)), 40 * 40);
    EXPECT_EQ(picture.Count(IsColor(0, 0, 255)), 40 * 40);
}

TEST_F(KitDrawing, ADrawSendsOnlyTheStatesThatChangedSinceTheLastOne) {
    CAtomic& left = Add(MakeQuad(kGreen, {-5, 0, -10}, 2));
    CAtomic& right = Add(MakeQuad(kGreen, {5, 0, -10}, 2));
    Render();  // Every entry point that they draw with has been called.

    m_camera.Clear(kBlack, kClearColor | kClearDepth);
    ASSERT_TRUE(m_camera.BeginUpdate());
    left.Render();
    // Made after the first atomic is drawn, so that it counts only what the second one needs
    // beyond the states already set.
    CStateCalls calls;
    right.Render();
    EXPECT_EQ(calls.Take().calls, 0) << "the same look in the same space";
    right.GetFrame()->Translate({0, 4, 0}, Combine::kReplace);
    right.Render();
    EXPECT_EQ(calls.Take().calls, 1) << "the place in the clip volume, all that the program reads of the place";
    m_camera.EndUpdate();

    // Counting alone would also be content with a state wrongly left out, so the picture confirms
    // all three places. The last is 4 units, or 40 pixels, above the second.
    const CPicture picture(*m_camera.raster);
    for (const auto& [x, y] : {std::pair{50, kMiddle}, {150, kMiddle}, {150, 60}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_THAT(picture.At(x, y), IsColor(0, 255, 0));
    }
}

TEST_F(KitDrawing, ASectorsRunsOfTrianglesOutsideTheViewAreNotSent) {
    // Four runs of 64 copies of one triangle: to the left, far to the right, to the right, and behind the camera.
    constexpr int kRunTriangles = 64;
    // One sector holds all four, and its box reaches into the view, so it cannot be rejected as a
    // whole; the runs have to be judged one by one.
    constexpr Vec3 kRunPlaces[] = {{-5, 0, -10}, {100, 0, -10}, {5, 0, -10}, {0, 0, 10}};
    const auto geometry = CGeometry::Create(3 * kRunTriangles * 4, kRunTriangles * 4, kGeometryModulateColor);
    for (int triangle = 0; triangle < kRunTriangles * 4; ++triangle) {
        const Vec3& place = kRunPlaces[triangle / kRunTriangles];
        const auto first = uint16_t(3 * triangle);
        for (const auto& [corner, offset] : {std::pair{0, Vec3(-2, -2, 0)}, {1, Vec3(2, -2, 0)}, {2, Vec3(0, 2, 0)}})
            geometry->GetPositions()[first + corner] = place + offset;
        geometry->GetTriangles()[triangle] = {{first, uint16_t(first + 1), uint16_t(first + 2)}};
    }
    const auto material = std::make_shared<CMaterial>(CMaterial{.color = kGreen});
    ASSERT_TRUE(m_world.SetSectors({{{{-10, -10, -20}, {110, 10, 20}}, geometry, {}}}, {}, {material}));
    m_camera.lens.farClip = 200;
    // Resolves the entry point before the counter replaces it.
    Render();

    CDrawCalls draws;
    const CPicture picture = Render();
    // The first and third runs are visible but do not adjoin, as the second lies between them.
    // That makes two calls of 64 triangles, 384 indices together.
    EXPECT_THAT(draws.Take(), testing::AllOf(testing::Field(&SentCalls::calls, 2),
                                             testing::Field(&SentCalls::indices, 2 * 3 * kRunTriangles)));
    EXPECT_THAT(picture.At(50, kMiddle), IsColor(0, 255, 0));
    EXPECT_THAT(picture.At(150, kMiddle), IsColor(0, 255, 0));
    EXPECT_THAT(picture.At(kMiddle, kMiddle), IsColor(0, 0, 0));
}

TEST_F(KitDrawing, TheWorldsOpaqueFacesGoToTheRenderersThreadsInTwoHalves) {
    const std::string& renderer = GetDevice()->GetInfo().renderer;
    if (!renderer.starts_with("llvmpipe") && !renderer.starts_with("softpipe"))
        GTEST_SKIP() << "only a software renderer waits to be told";
    // One sector of two materials, a square of each: green to the left, red to the right.
    const auto geometry = CGeometry::Create(8, 4, kGeometryModulateColor);
    for (const auto& [first, x] : {std::pair{0, -5.0f}, {4, 5.0f}}) {
        for (const auto& [corner, offset] :
             {std::pair{0, Vec3(-2, -2, 0)}, {1, Vec3(-2, 2, 0)}, {2, Vec3(2, 2, 0)}, {3, Vec3(2, -2, 0)}}) {
            geometry->GetPositions()[first + corner] = Vec3(x, 0, -10) + offset;
        }
        const auto at = [first = first](int corner) { return uint16_t(first + corner); };
        // Vertices 0 to 3 belong to material 0 and triangles 0 and 1, vertices 4 to 7 to material
        // 1 and triangles 2 and 3.
        const auto material = uint16_t(first / 4);
        geometry->GetTriangles()[first / 2] = {{at(0), at(2), at(1)}, material};
        geometry->GetTriangles()[first / 2 + 1] = {{at(0), at(3), at(2)}, material};
    }
    const MaterialList materials = {std::make_shared<CMaterial>(CMaterial{.color = kGreen}),
                                    std::make_shared<CMaterial>(CMaterial{.color = kRed})};
    ASSERT_TRUE(m_world.SetSectors({{{{-10, -10, -20}, {10, 10, 0}}, geometry, {}}}, {}, materials));
    Render();

    CCountedCalls<&glFlush> flushes;
    const CPicture picture = Render();
    // The count covers the whole of Render, reading back included, so a further flush anywhere on
    // the way would fail this.
    EXPECT_EQ(flushes.Take().calls, 2) << "after the first half and after the second";
    EXPECT_THAT(picture.At(50, kMiddle), IsColor(0, 255, 0));
    EXPECT_THAT(picture.At(150, kMiddle), IsColor(255, 0, 0));
}

TEST_F(KitDrawing, AMeshWhoseVerticesLieOutsideTheViewIsDrawnWhereItsFrameOrItsBonesPutIt) {
    // Both squares lie at x = 100, where the view at depth 10 ends at 10. A test of the raw
    // vertices against the view would drop them, although the frame or the bone brings them to the
    // middle.
    const auto byFrame = MakeQuad(kRed, {100, 0, -10}, 2);
    const auto byBones = MakeQuad(kRed, {100, 0, -10}, 2);
    auto skin = std::make_shared<CSkin>();
    skin->vertexBones.assign(4, {0});
    skin->vertexWeights.assign(4, {1});
    // Identity here lets bone 0's matrix move the vertices by itself.
    skin->inverseBindMatrices = {kIdentity, kIdentity};
    ASSERT_TRUE(byBones->SetSkin(skin));
    CAtomic framed(byFrame, std::make_shared<CFrame>());
    framed.GetFrame()->Translate({-100, 0, 0}, Combine::kReplace);
    CAtomic boned(byBones, std::make_shared<CFrame>());
    boned.SetHierarchy(std::make_shared<CHierarchy>(std::vector<HierarchyNode>{{0, 0, 0}, {1, 1, kNodePop}}));
    boned.GetHierarchy()->GetMatrices()[0] = Translation({-100, 0, 0});

    for (const auto& [what, atomic] : {std::pair{"by its frame", &framed}, {"by its bones", &boned}}) {
        SCOPED_TRACE(what);
        m_camera.Clear(kBlack, kClearColor | kClearDepth);
        ASSERT_TRUE(m_camera.BeginUpdate());
        atomic->Render();
        m_camera.EndUpdate();
        EXPECT_THAT(CPicture(*m_camera.raster).At(kMiddle, kMiddle), IsColor(255, 0, 0));
    }
}

TEST_F(KitDrawing, ObjectsOutliveTheirDeviceAndMayDieOnAnyThread) {
    CAtomic& atomic = Add(MakeQuad(0));
    atomic.GetGeometry()->GetMaterials()[0]->texture = MakeTexture(kGreen);
    Render();
    // Replaces window and device under an atomic, a texture and rasters that were used with the
    // old ones. The next drawing has to make their device data anew from what they hold
    // themselves.
    OpenDevice();
    EXPECT_THAT(RenderMiddle(), IsColor(0, 255, 0));
    // Drops the old geometry on a thread where this window's OpenGL context is not current, so its
    // device data cannot simply be deleted there. The join keeps the exchange from running
    // alongside the drawing.
    std::thread([&] { atomic.SetGeometry(MakeQuad(kRed)); }).join();
    EXPECT_THAT(RenderMiddle(), IsColor(255, 0, 0));
}

TEST_F(KitDrawing, SteadyFrameAllocatesNothing) {
    Add(MakeQuad(kRed));
    // Half transparent, so that the sorted, blended path is measured along with the opaque one.
    Add(MakeQuad(Color{0, 255, 0, 128}));
    // The first frames may allocate, for device data and for lists that grow to their size. The
    // count starts after them and uses DrawWorld, without the picture that Render reads back.
    for (int frame = 0; frame < 3; ++frame) Render();
    test::CNewCounter allocations;
    DrawWorld();
    EXPECT_EQ(allocations.Take(), 0u);
}

// Stands outside the fixture, whose set-up needs a device. The dummy driver can open a window but
// offers no OpenGL, so the failure has to come from CreateDevice, with a reason in `error`.
TEST(KitDevice, WithoutOpenGlSaysWhy) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    const auto window = platform::CWindow::Create("test", "test", {kSize, kSize}, error);
    // Set before the assertions, so that a failure among them cannot leave later tests with the
    // dummy driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(gl::CreateDevice(*window, error));
    EXPECT_THAT(error, testing::HasSubstr("OpenGL"));
}

}  // namespace
}  // namespace kit
