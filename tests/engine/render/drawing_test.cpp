// The render objects, judged by the pixels that they leave in a real render target.
#include <gtest/gtest.h>

#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/device/irender_target.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/igeometry_bucket.h"
#include "engine/render/model/ishadow_texture.h"
#include "engine/render/texture/itexture_image.h"
#include "engine/render/texture/texture.h"
#include "engine/render/utility/irender_utility_mgr.h"
#include "engine/render/world/bsp.h"
#include "engine/render/world/ilight.h"
#include "engine/render/world/iworld.h"
#include "platform/kit/image.h"
#include "platform/kit/world.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/near.h"
#include "tests/support/engine/render_fixture.h"

namespace ormo {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kFloorHeight = -30;
constexpr float kWallTop = -20;

// Matches red, green and blue with a slack of 4, which absorbs rounding: half of 255 may come out
// as 127 or 128. Alpha is not compared.
testing::Matcher<kit::Color> Shows(kit::Color color) {
    return test::IsColor(color.r, color.g, color.b, 4);
}

/// A black scene with an empty world, seen from (0, 0, 100) down the Z axis.
class Drawing : public test::CRenderTest {
protected:
    Drawing() : CRenderTest(kWidth, kHeight) {}

    // Keeps the last picture of each test under the test's name. If SetUp failed before there was
    // a target, there is nothing to capture.
    void TearDown() override {
        if (m_target) Capture().Save(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void SetUp() override {
        // A fatal failure inside the base only returns from the base. Without this check SetUp
        // would go on to make a camera with no target.
        ASSERT_NO_FATAL_FAILURE(CRenderTest::SetUp());
        m_world = Core()->CreateWorld(Core()->CreateBox());
        m_camera = NewCamera();
    }

    // Needs m_world and m_target to be set. The tests work out depths from this position and these
    // clip planes: a point at z lies 100 - z in front of the camera, and the visible range runs
    // from 10 to 1010.
    OrmoPtr<ICamera> NewCamera() const {
        OrmoPtr<ICamera> camera = Core()->CreateCamera();
        camera->SetRenderTarget(m_target);
        camera->SetNearClip(10);
        camera->SetFarClip(1010);
        camera->GetFrame()->LookAt({0, 0, 100}, {}, kAxisY);
        (void)m_world->AddCamera(camera);  // Always true for a camera.
        return camera;
    }

    /// A wide floor that the lights reach, in one colour.
    void LayFloor(kit::Color color) const {
        const auto floor = Square(2000, FlatTexture("floor", color), kit::kGeometryLit);
        // Turns the upright square a quarter about the X axis: its y becomes -z, and the side that
        // faced +Z now faces up. Flipping the sign of z would turn the winding over, and the floor
        // would face down.
        for (kit::Vec3& point : floor->GetPositions()) point = {point.x, kFloorHeight, -point.y};
        std::ranges::fill(floor->GetNormals(), kit::Vec3(0, 1, 0));
        const kit::Box bounds{kit::Vec3(-2000), kit::Vec3(2000)};
        const auto level = std::make_shared<kit::CWorld>(bounds);
        EXPECT_TRUE(level->SetSectors({{bounds, floor}}, {}, floor->GetMaterials()));
        m_world->SetBsp(CreateInitialised<CBsp>(level, "floor"));
    }

    /// Unlit, so that what shows is the colour less the shadow: the floor, and in front of it a low wall across x that
    /// faces +Z, from x = -40 to 40 and from the floor to `kWallTop`.
    void LayFloorAndWall(kit::Color color) const {
        constexpr float kFloorHalf = 2000;
        const std::pair<kit::Vec3, kit::Vec3> squares[] = {
            {{-kFloorHalf, kFloorHeight, kFloorHalf}, {0, 1, 0}},  // bottom left, then the normal
            {{-40, kFloorHeight, 0}, {0, 0, 1}}};
        // The two edges that leave each corner. Their cross product points along the square's
        // normal, so the corners built from them run counter-clockwise as seen from the front.
        const kit::Vec3 spans[][2] = {{{2 * kFloorHalf, 0, 0}, {0, 0, -2 * kFloorHalf}},
                                      {{80, 0, 0}, {0, kWallTop - kFloorHeight, 0}}};
        // Normals are there but the lit flag is not: a sun would not scale the colour, yet each
        // corner still states which way its face is turned.
        auto level =
            kit::CGeometry::Create(8, 4, kit::kGeometryPositions | kit::kGeometryTextured | kit::kGeometryNormals);
        for (uint16_t square = 0; square < 2; ++square) {
            const auto& [corner, normal] = squares[square];
            const kit::Vec3 points[] = {corner, corner + spans[square][0], corner + spans[square][0] + spans[square][1],
                                        corner + spans[square][1]};
            for (uint16_t index = 0; index < 4; ++index) {
                level->GetPositions()[4 * square + index] = points[index];
                level->GetNormals()[4 * square + index] = normal;
                level->GetTexCoords()[4 * square + index] = {0.5f, 0.5f};
            }
            const uint16_t first = 4 * square;
            // The floor takes triangles 0, 1, 2 and 2, 3, 0, and the wall 4, 5, 6 and 6, 7, 4. The
            // casts are needed because `first + 1` is an int, which braces refuse to narrow.
            level->GetTriangles()[2 * square].vertices = {first, uint16_t(first + 1), uint16_t(first + 2)};
            level->GetTriangles()[2 * square + 1].vertices = {uint16_t(first + 2), uint16_t(first + 3), first};
        }
        level->AddMaterial(std::make_shared<kit::CMaterial>());
        level->GetMaterials()[0]->texture = FlatTexture("level", color);
        const kit::Box bounds{kit::Vec3(-kFloorHalf), kit::Vec3(kFloorHalf)};
        const auto world = std::make_shared<kit::CWorld>(bounds);
        EXPECT_TRUE(world->SetSectors({{bounds, level}}, {}, level->GetMaterials()));
        m_world->SetBsp(CreateInitialised<CBsp>(world, "level"));
    }

    void AddSun(const Color& color) const {
        const auto sun = Core()->CreateLight(kLightDirectional);
        sun->SetColor(color);
        sun->GetFrame()->PointAt(-kAxisY);
        (void)m_world->AddElement(sun);  // Always true.
    }

    // Draws the world first and then the given elements, which need not belong to it. A failed
    // assertion here leaves only this helper, so the calling test carries on.
    void DrawFrame(std::initializer_list<IRenderElement*> elements = {}) const {
        ASSERT_TRUE(m_camera->BeginRender(kClearAll));
        m_world->Render(m_camera);
        for (IRenderElement* element : elements) element->Render(m_camera);
        ASSERT_TRUE(m_camera->EndRender());
    }

    /// The colour at which a point of the world shows.
    kit::Color Seen(const CVector3& point) const {
        // Dividing by depth gives a position from 0 to 1 across the picture. From the default
        // camera the origin comes to 0.5 in both directions, so pixel (160, 120) of 320 by 240.
        // The point must be in front of the camera and inside the view, since nothing clamps the
        // pixel.
        const auto picture = m_camera->CaptureImage()->GetImage();
        const CVector3 view = Transformed(point, m_camera->GetViewMatrix());
        return picture->GetPixel(int(view.x / view.z * picture->GetWidth()),
                                 int(view.y / view.z * picture->GetHeight()));
    }

    OrmoPtr<IWorld> m_world;
    OrmoPtr<ICamera> m_camera;
};

TEST_F(Drawing, LevelIsTexturedLitAndFoggedForItsOwnCamerasOnly) {
    LayFloor({200, 100, 0, 255});
    AddSun({0.5f, 0.5f, 0.5f, 1});
    m_world->SetFogDistance(210);
    m_world->SetFogR(0);
    m_world->SetFogG(0);
    m_world->SetFogB(200);
    // At depth 900 the fog would have turned most of this red to blue, had it applied to elements
    // drawn outside the world.
    const auto beyondFog = Instance(Model(Assemble({{Square(30, FlatTexture("", kRed))}})), {0, 100, -800});
    DrawFrame({beyondFog});
    EXPECT_THAT(Seen({0, kFloorHeight, 0}), Shows({100, 50, 0}));
    // Fog grows from 210 to the far plane at 1010. This point has the depth 610, so (610 - 210) /
    // 800 = 0.5 of the blue 200 shows. The point before it, at depth 100, is still clear of fog.
    EXPECT_NEAR(Seen({0, kFloorHeight, -510}).b, 100, 12);
    EXPECT_THAT(Seen({0, 100, -800}), Shows(kRed)) << "only the world is fogged";

    (void)m_world->RemoveCamera(m_camera);  // Always false.
    // The world draws only for cameras that were added to it, so the same frame now shows the
    // clear colour.
    DrawFrame();
    EXPECT_THAT(Seen({0, kFloorHeight, 0}), Shows(kit::kBlack));
}

TEST_F(Drawing, SplitWorldIsDrawnInTheFarRangeAndLeavesTheNearOne) {
    LayFloor(kRed);
    AddSun(kColorWhite);
    // The world then fills only the part beyond 310 and hands the camera back set to 10 to 310.
    // The point at z = 0 has the depth 100 and stays black, while the one at z = -300 has the
    // depth 400 and is drawn.
    m_world->SetLOD(1);
    DrawFrame();
    EXPECT_THAT(Seen({0, kFloorHeight, 0}), Shows(kit::kBlack));
    EXPECT_THAT(Seen({0, kFloorHeight, -300}), Shows(kRed));
    EXPECT_FLOAT_EQ(m_camera->GetNearClip(), 10);
    EXPECT_FLOAT_EQ(m_camera->GetFarClip(), 310);
}

TEST_F(Drawing, TwoViewportsFollowAResizeAndAPixelPicksWhatItShows) {
    const auto overlay = NewCamera();
    overlay->SetViewport({0, 0, kWidth / 2, kHeight});
    overlay->SetParallel(true);
    overlay->SetViewWindow(50, 60);
    m_camera->SetViewport({kWidth / 2, 0, kWidth / 2, kHeight});
    // Each viewport keeps its share of the window: the right half goes from 160 by 240 to 200 by
    // 300. The perspective window takes the new ratio of 200 / 300 = 2 / 3, but a parallel one
    // keeps the size it was given.
    ResizeWindow(400, 300);
    ASSERT_EQ(m_camera->GetViewport(), (Viewport{200, 0, 200, 300}));
    EXPECT_NEAR(m_camera->GetViewWindow().x, 0.57735f * 2 / 3, 1e-4f);
    EXPECT_EQ(overlay->GetViewWindow().x, 50);

    const auto left = Instance(Model(Assemble({{Square(8, FlatTexture("", kRed))}})), {-20, 0, 0});
    const auto right = Instance(Model(Assemble({{Square(8, FlatTexture("", kGreen))}})), {20, 0, 0});
    // Both always true.
    (void)m_world->AddElement(left);
    (void)m_world->AddElement(right);
    DrawFrame();
    // Set after the right half was drawn, so only the overlay clears to blue. Columns 199 and 200
    // then show whether that clear stays inside its own viewport.
    m_target->SetClearColor({0, 0, 1, 1});
    ASSERT_TRUE(overlay->BeginRender(kClearAll));
    // A camera that is already rendering refuses to begin again, and the open frame must still end
    // properly.
    EXPECT_FALSE(overlay->BeginRender(kClearAll));
    EXPECT_TRUE(overlay->EndRender());

    const auto whole = Capture();
    EXPECT_THAT(whole.At(199, 150), Shows(kBlue));
    EXPECT_THAT(whole.At(200, 150), Shows(kit::kBlack));
    EXPECT_THAT(whole.At(350, 151), Shows(kGreen));
    // Picks count pixels from the corner of the camera's viewport, not of the window: 150 here is
    // column 350 of the capture. Column 100 is therefore the middle of the right half, the gap
    // between the two squares.
    EXPECT_EQ(m_world->PickAtPixel({150, 151}, m_camera).Get(), right->GetAtomics()->Get(0).Get());
    EXPECT_FALSE(m_world->PickAtPixel({100, 150}, m_camera));
    EXPECT_TRUE(IsNear(m_camera->PickAtHeight({100, 300}, -57.735f), {0, -57.735f, 0}, 1));
}

TEST_F(Drawing, InstancesOfOneModelPlayTheirOwnAnimations) {
    const auto model = Model(Figure());
    const auto left = Instance(model, {-25, 0, 0});
    // The clone shares the model's data. If a pose were kept in that shared data, both figures
    // would lean the same way.
    const auto right = Instance(QueryPtr<IDff>(model->Clone(kCloneShared)), {25, 0, 0});
    left->PlayAnimationData(Lean(-20));
    right->PlayAnimationData(Lean(20));
    for (IClump* figure : {left, right}) figure->Advance(0.5f);
    DrawFrame({left, right});
    // The tops have moved outwards, over x = 50 and off x = 10, while the bottoms still cover x =
    // 10.
    for (const float side : {-1.0f, 1.0f}) {
        EXPECT_THAT(Seen({50 * side, 18, 0}), Shows(kGreen));
        EXPECT_THAT(Seen({10 * side, 18, 0}), Shows(kit::kBlack));
        EXPECT_THAT(Seen({10 * side, -18, 0}), Shows(kGreen));
    }
}

TEST_F(Drawing, SilhouetteDarkensTheFloorAndTheLightsComeBack) {
    LayFloor({200, 200, 200, 255});
    AddSun(kColorWhite);
    m_camera->GetFrame()->LookAt({0, 60, 140}, {0, kFloorHeight, 0}, kAxisY);
    // Two level plates of different sizes, so that a mirrored shadow would show.
    const auto plate = [](float size) { return Square(size, FlatTexture("", {255, 0, 0, 254}), kit::kGeometryLit); };
    // Laid flat by the turn below, the first plate covers x from -40 to 0 and z from -30 to 10,
    // the second x from 22 to 38 and z from 12 to 28. The lit points at (30, -20) and (-30, 25)
    // are where a shadow mirrored in z would fall.
    const auto caster = Instance(Model(Assemble({{plate(20), {-20, 10, 0}}, {plate(8), {30, -20, 0}}})));
    caster->GetFrame()->Rotate(kAxisX, -kPi / 2, kCombineReplace);
    caster->GetFrame()->Translate({0, 20, 0}, kCombineAfter);
    caster->SetSortAlphaAtomics(kAlphaSortByDistance);
    caster->EnableShadow(true, m_world);
    caster->Advance(0);
    DrawFrame({caster});

    for (const CVector3 shaded : {CVector3(-30, kFloorHeight, -25), CVector3(30, kFloorHeight, 20)})
        EXPECT_THAT(Seen(shaded), Shows({160, 160, 160}));
    for (const CVector3 lit :
         {CVector3(30, kFloorHeight, -20), CVector3(-30, kFloorHeight, 25), CVector3(-80, kFloorHeight, 0)}) {
        // The full 200 also shows that drawing the silhouette has left the sun switched on. Under
        // the plates the shadow takes a fifth away: 200 * 0.8 = 160.
        EXPECT_THAT(Seen(lit), Shows({200, 200, 200}));
    }
    // Asking for a shadow again on a caster that already has one leaves it with none, so this call
    // can't simply be repeated.
    caster->EnableShadow(true, m_world);
    EXPECT_FALSE(caster->GetShadowTexture());
}

TEST_F(Drawing, AShadowFallsOnlyOnFacesTurnedToItsLightAndFadesBelowTheCaster) {
    constexpr kit::Color kGrey{200, 200, 200, 255};
    constexpr float kCasterHeight = 120;      // cm: the floor lies well below its bounding sphere
    constexpr float kReachAboveTheFloor = 1;  // cm
    LayFloorAndWall(kGrey);
    m_camera->GetFrame()->LookAt({0, 60, 140}, {0, kFloorHeight, 0}, kAxisY);
    // Flat, high above the wall and the floor behind it, on x from -40 to 0 and on z from -30 to 10.
    const auto caster =
        Instance(Model(Assemble({{Square(20, FlatTexture("", {255, 0, 0, 254}), kit::kGeometryLit), {-20, 10, 0}}})));
    caster->GetFrame()->Rotate(kAxisX, -kPi / 2, kCombineReplace);
    caster->GetFrame()->Translate({0, kCasterHeight, 0}, kCombineAfter);
    // There is no sun in this world and the level is unlit, so only the shadow can darken it.
    caster->EnableShadow(true, m_world);
    caster->Advance(0);
    DrawFrame({caster});

    // Halfway up the wall and inside the plate's outline seen from above, so nothing but the
    // direction of the face keeps the shadow off.
    const CVector3 wallBelow(-20, (kFloorHeight + kWallTop) / 2, 0.5f);
    // Behind the wall, yet in view: the line from the camera at (0, 60, 140) passes z = 0 at a
    // height of about -16, above the wall's top at -20.
    const CVector3 floorBelow(-30, kFloorHeight, -25);
    EXPECT_THAT(Seen(wallBelow), Shows(kGrey)) << "the wall runs along the light, and catches none of it";
    const kit::Color floor = Seen(floorBelow);
    EXPECT_LT(floor.r, 175) << "the floor faces the light";
    EXPECT_GT(floor.r, 160) << "but lies below the caster, where its shadow has faded a little";

    caster->GetShadowTexture()->SetDepth(kReachAboveTheFloor);
    DrawFrame({caster});
    EXPECT_THAT(Seen(floorBelow), Shows(kGrey)) << "beyond the shadow's reach";
    caster->EnableShadow(false, nullptr);
}

TEST_F(Drawing, ASkinnedCastersShadowReachesWhereItsPoseTakesIt) {
    LayFloor({200, 200, 200, 255});
    AddSun(kColorWhite);
    m_camera->GetFrame()->LookAt({0, 60, 140}, {0, kFloorHeight, 0}, kAxisY);
    // Laid flat, with the head's edge towards -Z and pushed 6 cm along +X: a slanted square, whose far corner passes
    // the box of the figure at rest.
    const auto figure = Instance(Model(Figure(kit::kGeometryLit)));
    figure->GetFrame()->Rotate(kAxisX, -kPi / 2, kCombineReplace);
    figure->GetFrame()->Translate({0, 20, 0}, kCombineAfter);
    figure->PlayAnimationData(Lean(12));
    figure->EnableShadow(true, m_world);
    figure->Advance(0.5f);
    DrawFrame({figure});

    // Near the head, at z = -16, the lean has carried the shadow over x = 23 and off x = -18. At
    // the other edge, z = 16, it has hardly moved, so the same two x values swap roles.
    for (const CVector3 shaded : {CVector3(23, kFloorHeight, -16), CVector3(-18, kFloorHeight, 16)})
        EXPECT_THAT(Seen(shaded), Shows({160, 160, 160}));
    for (const CVector3 lit : {CVector3(-18, kFloorHeight, -16), CVector3(23, kFloorHeight, 16)})
        EXPECT_THAT(Seen(lit), Shows({200, 200, 200}));
    figure->EnableShadow(false, nullptr);
}

TEST_F(Drawing, AShadowOutOfViewCatchesUpWithItsCasterWhenSeenAgain) {
    LayFloor({200, 200, 200, 255});
    AddSun(kColorWhite);
    const auto lookAtTheFloor = [&](bool yes) {
        m_camera->GetFrame()->LookAt({0, 60, 140}, yes ? CVector3(0, kFloorHeight, 0) : CVector3(0, 400, 1000), kAxisY);
    };
    const auto plate =
        Instance(Model(Assemble({{Square(20, FlatTexture("", {255, 0, 0, 254}), kit::kGeometryLit), {}}})));
    const auto stand = [&](bool flat) {
        // Replacing the rotation also drops the last call's translation. Otherwise the plate would
        // climb 20 with every frame.
        plate->GetFrame()->Rotate(kAxisX, flat ? -kPi / 2 : 0, kCombineReplace);
        plate->GetFrame()->Translate({0, 20, 0}, kCombineAfter);
        plate->Advance(0);
        DrawFrame({plate});
    };
    // The flat plate reaches to z = 20 and shades this point. Upright it stands at z = 0, and its
    // thin shadow falls short of z = 12.
    const CVector3 besideTheEdge(0, kFloorHeight, 12);
    plate->EnableShadow(true, m_world);
    lookAtTheFloor(true);
    stand(/*flat=*/true);
    ASSERT_THAT(Seen(besideTheEdge), Shows({160, 160, 160}));

    // Turned edge-on to the sun while no one looks, it casts next to no shadow.
    lookAtTheFloor(false);
    for (int frame = 0; frame < 3; ++frame) stand(/*flat=*/false);
    lookAtTheFloor(true);
    // The turn happened out of view, so the old, wide silhouette may still be there at first. The
    // shadow has two visible frames to catch up.
    for (int frame = 0; frame < 2; ++frame) stand(/*flat=*/false);
    EXPECT_THAT(Seen(besideTheEdge), Shows({200, 200, 200}));
    plate->EnableShadow(false, nullptr);
}

TEST_F(Drawing, ASilhouetteWaitsForTheNextFrameAndAShadowLetGoOfMeanwhileIsForgotten) {
    LayFloor({200, 200, 200, 255});
    AddSun(kColorWhite);
    m_camera->GetFrame()->LookAt({0, 60, 140}, {0, kFloorHeight, 0}, kAxisY);
    const auto plate = [] {
        const auto clump =
            Instance(Model(Assemble({{Square(20, FlatTexture("", {255, 0, 0, 254}), kit::kGeometryLit), {}}})));
        clump->GetFrame()->Rotate(kAxisX, -kPi / 2, kCombineReplace);
        clump->GetFrame()->Translate({0, 20, 0}, kCombineAfter);
        return clump;
    };
    const auto kept = plate();
    const auto dropped = plate();
    dropped->GetFrame()->Translate({60, 0, 0}, kCombineAfter);
    // The dropped plate goes first, so its silhouette is already waiting, ahead of the kept one,
    // when its shadow is taken away before the frame. The frame must pass over it and still draw
    // the other.
    for (IClump* clump : {dropped.Get(), kept.Get()}) {
        clump->EnableShadow(true, m_world);
        clump->Advance(0);
    }
    dropped->EnableShadow(false, nullptr);
    DrawFrame({kept, dropped});
    EXPECT_THAT(Seen({0, kFloorHeight, 12}), Shows({160, 160, 160}));
    EXPECT_THAT(Seen({60, kFloorHeight, 12}), Shows({200, 200, 200}));
    kept->EnableShadow(false, nullptr);
}

TEST_F(Drawing, TranslucentAtomicsAreDrawnInTheOrderOfTheSortMode) {
    // The red pane is the nearer and comes first. Drawn first, it hides the blue one.
    const auto panes = Instance(Model(Assemble({{Square(20, FlatTexture("glass010", {255, 0, 0, 128})), {0, 0, 10}},
                                                {Square(30, FlatTexture("glass002", {0, 0, 255, 128})), {0, 0, 0}}})));
    // With blue first, red at half strength goes over it: blue 255 becomes 128 and then 64, and
    // red adds 128. "glass002" sorts before "glass010", so the order by name gives the same result
    // as far before near. Unsorted, the red pane comes first, and its depth shuts out the blue
    // one.
    const std::pair<AlphaSortMode, kit::Color> kResults[] = {
        {kAlphaSortByTextureName, {128, 0, 64}}, {kAlphaSortOff, {128, 0, 0}}, {kAlphaSortByDistance, {128, 0, 64}}};
    for (const auto& [mode, color] : kResults) {
        panes->SetSortAlphaAtomics(mode);
        DrawFrame({panes});
        EXPECT_THAT(Seen({}), Shows(color)) << mode;
    }

    (void)m_world->AddElement(panes);  // Always true.
    for (const AlphaSortMode mode : {kAlphaSortByTextureName, kAlphaSortByDistance}) {
        panes->SetSortAlphaAtomics(mode);
        DrawFrame();
        EXPECT_THAT(Seen({}), Shows({128, 0, 64})) << "in the world, mode " << mode;
    }
}

TEST_F(Drawing, LevelOfDetailSwitchesWithDepthUnlessFixed) {
    const auto level = [](kit::Color color) { return Assemble({{Square(10, FlatTexture("", color))}}); };
    // The slots without a clump show that gaps are allowed. Slot 4 gets no depth and serves
    // whatever is nearer than 50: depth 120 takes slot 0, 70 takes slot 1 and 30 takes slot 4.
    const CBlendDff::Clumps levels{level(kRed), level(kGreen), nullptr, nullptr, level(kBlue)};
    const auto clump = Instance(CreateAndRun(&CBlendDff::InitWithClumps, levels, "", false));
    clump->SetLod(0, levels[0].get(), 100);
    clump->SetLod(1, levels[1].get(), 50);
    const auto seenAt = [&](float depth) {
        // The camera stands at z = 100, so a depth of 70 puts the clump at z = 30.
        clump->GetFrame()->Translate({0, 0, 100 - depth}, kCombineReplace);
        DrawFrame({clump});
        return Seen({});
    };
    EXPECT_THAT(seenAt(120), Shows(kRed));
    EXPECT_THAT(seenAt(70), Shows(kGreen));
    EXPECT_THAT(seenAt(30), Shows(kBlue));
    clump->SetFixedLod(1);
    EXPECT_THAT(seenAt(30), Shows(kGreen));
    // This lifts the fixed level along with the depths, which leaves the blue clump at any
    // distance.
    clump->ClearLods();
    EXPECT_THAT(seenAt(120), Shows(kBlue));
}

TEST_F(Drawing, CompositedTexturesKeepTheirColoursOnScreen) {
    const auto picture = kit::CImage::Create(8, 8);
    // Red and blue differ widely, so a swap of channels in the PNG, the raster or the drawing
    // would show.
    for (int pixel = 0; pixel < 64; ++pixel) picture->SetPixel(pixel % 8, pixel / 8, {20, 90, 220, 255});
    const auto png = CTexture::FromRaster("", kit::CRaster::FromImage(*kit::DecodePng(kit::EncodePng(*picture))));
    const auto white = Core()->CreateTexture(8, 8, kFormatA8R8G8B8, kAlphaNone, kColorWhite, false);
    Core()->SetRenderToTexture(true);

    // Both kinds of canvas must give the same picture: the fill at the top left, the red tint of
    // the white texture at the top right, and the PNG at the bottom left.
    for (const bool renderTarget : {false, true}) {
        SCOPED_TRACE(renderTarget);
        const auto canvas = Core()->CreateTexture(16, 16, kFormatA8R8G8B8, kAlphaNone, {1, 0.5f, 0, 1}, renderTarget);
        ASSERT_EQ(canvas->IsRenderTarget(), renderTarget);
        EXPECT_TRUE(canvas->DrawTexture(white, 8, 0, {1, 0, 0, 1}));
        EXPECT_TRUE(canvas->DrawTexture(png, 0, 8, kColorWhite));
        DrawFrame({Instance(Model(Assemble({{Square(40, canvas->GetTexture())}})))});
        EXPECT_THAT(Seen({-20, 20, 0}), Shows({255, 127, 0}));
        EXPECT_THAT(Seen({20, 20, 0}), Shows(kRed));
        EXPECT_THAT(Seen({-20, -20, 0}), Shows({20, 90, 220}));
    }
}

TEST_F(Drawing, TextureCameraDrawsIntoItsTexture) {
    // While render to texture is off, no texture camera is made, even for a texture that was asked
    // for as a render target.
    EXPECT_FALSE(Core()->CreateTextureCamera(Core()->CreateTexture(16, 16, kFormatA8R8G8B8, kAlphaNone, {}, true)));
    Core()->SetRenderToTexture(true);
    const auto texture = Core()->CreateTexture(16, 16, kFormatA8R8G8B8, kAlphaNone, {}, true);
    // This camera is not added to the world, so the frame holds only the element passed to
    // DrawFrame.
    m_camera = Core()->CreateTextureCamera(texture);
    m_camera->SetRenderTarget(m_target);
    m_camera->GetFrame()->LookAt({0, 0, 4}, {}, kAxisY);
    DrawFrame({Instance(Model(Assemble({{Square(1, FlatTexture("", kRed))}})), {0, 1, 0})});
    const auto pixels = texture->GetTexture()->raster->ToImage();
    // The square covers y from 0 to 2, above the middle of the view. Row 4 of 16 is red and row 12
    // black only if the texture is the right way up.
    EXPECT_THAT(pixels->GetPixel(8, 4), Shows(kRed));
    EXPECT_THAT(pixels->GetPixel(8, 12), Shows(kit::kBlack));
}

TEST_F(Drawing, HelperShapesLastOneFrameInTheColourThatTheyWereQueuedIn) {
    const auto shapes = Core()->GetRenderUtilityMgr();
    // Out-of-range parts are clamped to 0 and 1, which gives 255, 0 and 127. The cone keeps this
    // colour although the next one is set before anything is drawn.
    shapes->SetColor({2, -1, 0.5f, 1});
    shapes->DrawCone({-40, 0, 0}, kAxisY, 10, 30, 8);
    shapes->SetColor({0, 1, 0, 1});
    shapes->DrawSolidCylinder({20, 10, 0}, kAxisX, 8, 30, 12, false);
    DrawFrame();
    EXPECT_THAT(Seen({-40, 10, 0}), Shows({255, 0, 127}));
    EXPECT_THAT(Seen({40, 10, 0}), Shows(kGreen));
    DrawFrame();
    EXPECT_THAT(Seen({-40, 10, 0}), Shows(kit::kBlack));
}

TEST_F(Drawing, HelperShapesOfAFrameThatCouldNotBeginAreDropped) {
    const auto shapes = Core()->GetRenderUtilityMgr();
    shapes->SetColor({0, 1, 0, 1});
    shapes->DrawSolidCylinder({20, 10, 0}, kAxisX, 8, 30, 12, false);
    const OrmoPtr<ICamera> unseen = Core()->CreateCamera();
    (void)m_world->AddCamera(unseen);  // Always true for a camera.
    // The camera has no render target and was never begun. The queued shapes must go with this
    // failed frame and not turn up in the next good one.
    m_world->Render(unseen);
    DrawFrame();
    EXPECT_THAT(Seen({40, 10, 0}), Shows(kit::kBlack));
}

TEST_F(Drawing, AWorldThatIsGoneGivesItsSectionBackTheSectorsItReleased) {
    const auto floor = Square(2000, FlatTexture("floor", kGreen), 0);
    const kit::Box bounds{kit::Vec3(-2000), kit::Vec3(2000)};
    const auto level = std::make_shared<kit::CWorld>(bounds);
    EXPECT_TRUE(level->SetSectors({{bounds, floor}}, {}, floor->GetMaterials()));
    m_world->SetBsp(CreateInitialised<CBsp>(level, "floor"));
    DrawFrame();
    m_world->ReleaseSectorInstances();
    ASSERT_FALSE(floor->GetDeviceData());
    (void)m_world->RemoveCamera(m_camera);  // Always false.
    // The level and `floor` are held here and outlive the world, so the device data can still be
    // looked at. Taking the camera out first unties it from the world that is about to go.
    m_world = nullptr;
    EXPECT_TRUE(floor->GetDeviceData());
}

TEST_F(Drawing, WireframeShowsOnlyTheEdgesOfTheLevel) {
    LayFloor(kGreen);
    AddSun(kColorWhite);
    (void)m_world->AddElement(Instance(Model(Assemble({{Square(10)}}))));  // Always true.
    m_camera->SetRenderMode(kRenderModeWireframe);
    DrawFrame();
    // Lines are too thin to hit with single points, so pixels are counted over the whole picture.
    // No green at all means that no face of the floor was filled.
    const test::CPicture picture = Capture();
    EXPECT_EQ(picture.Count(Shows(kGreen)), 0);
    EXPECT_GT(picture.Count(Shows(kRed)), 50);
    EXPECT_GT(picture.Count(Shows({0, 255, 255})), 50) << "around the atomic";
}

TEST_F(Drawing, SteadyFrameAllocatesNothing) {
    LayFloor(kGreen);
    AddSun(kColorWhite);
    const auto figure = Instance(Model(Figure()));
    figure->PlayAnimationData(Lean(10));
    figure->EnableShadow(true, m_world);
    const auto bucket = Core()->CreateGeometryBucket(3, 1, kBucketTextured, {});
    // One frame of everything that a running scene repeats: animation, a node lookup, an edit of a
    // locked bucket, helper shapes and a shadow.
    const auto frame = [&] {
        figure->Advance(0.01f);
        figure->GetNodeFrame(kHeadId);
        EXPECT_TRUE(bucket->Lock(kBucketLockAll));
        bucket->GetPoints()->Set(0, {1, 2, 3});
        EXPECT_TRUE(bucket->Unlock());
        Core()->GetRenderUtilityMgr()->DrawAxes({}, 10);
        Core()->GetRenderUtilityMgr()->DrawSphere({}, 10);
        DrawFrame({figure, bucket});
    };
    // Buffers and caches may grow during the first two frames. Only the third is counted, and the
    // count is taken before the shadow is released.
    frame();
    frame();
    CAllocationCounter allocations;
    frame();
    EXPECT_EQ(allocations.Take(), 0u);
    figure->EnableShadow(false, nullptr);
}

}  // namespace
}  // namespace ormo
