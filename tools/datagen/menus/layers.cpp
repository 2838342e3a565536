// What every screen is seen with.

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>

#include "engine/components/render/igraphic_component.h"
#include "engine/core/io/text.h"
#include "game/menu/base/menu_titles.h"
#include "game/menu/layers/level_views.h"
#include "tools/datagen/menus/layout.h"
#include "tools/datagen/menus/menus.h"

namespace datagen::menu {
namespace {

// The bar covers y from 424 to 480 over a width of 640, and the two buttons keep 12 from its ends:
// 504 + 124 = 628.
constexpr Box kFooter{0, 424, 640, 56};
constexpr Box kBackButton{12, 436, 124, 40};
// Must keep the size of kBackButton, because PaintToolbarButton paints all its pictures at that
// size.
constexpr Box kAcceptButton{504, 436, 124, 40};
constexpr Box kTitle{16, 6, 400, 56};
constexpr float kTitleSize = 32;

/// Behind `area`: a board-shaped sticker that runs off the left edge of the screen.
void AddSwoosh(CLayout& layer, std::string name, const Box& area) {
    // Reaches 18 above and below the area and 32 past its right edge, which leaves room for the
    // rim and the pink sheet behind.
    const Box box{0, area.y - 18, area.GetRight() + 32, area.height + 36};
    const Picture picture = layer.GetToolkit().Paint(ormo::ToLower(name), box.GetSize(), 1, [](CArt& art, int) {
        constexpr float kOffScreen = 60;
        const Box sheet = art.GetBox();
        // Starts 60 left of the picture, so the rounded left corners are cut away and the board
        // seems to come from off screen. On the right it ends 16 short of the edge, into which the
        // pink sheet, moved by 10, can show.
        const Box deck{-kOffScreen, 6, sheet.width + kOffScreen - 16, sheet.height - 16};
        art.Sticker(Plate(deck.Inset(0, 9).Moved(10, 13), 34), kPink);
        art.Sticker(Plate(deck, 34),
                    Halftone(kNight, Mix(kNight, kDusk, 0.55f), sheet.GetSize() * 0.55f, sheet.GetSize()));
    });
    layer.Image(std::move(name), box.GetCentre(), picture).Hidden();
}

// The three swooshes match the three areas in which screens put their elements. All of them start
// hidden.
void WriteBackground(CToolkit& toolkit) {
    CLayout layer(toolkit, "baseMenu", "menus/BaseMenu/BaseMenu.osf");
    AddSwoosh(layer, "SWOOSH_NARROW", kNarrowArea);
    AddSwoosh(layer, "SWOOSH_MEDIUM", kMediumArea);
    AddSwoosh(layer, "SWOOSH_WIDE", kWideArea);
    layer.Write();
}

// Paints four frames, one for each GUI state, with the frame number used as the state. The
// comparison in the text's place gives 1 for the pressed frame, so the word moves one pixel right
// and down with the button.
Picture PaintToolbarButton(CToolkit& toolkit, const std::string& name, std::string_view text, Color color) {
    return toolkit.Paint(name, kBackButton.GetSize(), 4, [&](CArt& art, int state) {
        PaintButton(art, ormo::GuiState(state), color);
        const Color ink = state == ormo::kGuiDisabled ? Shade(kSlate, 1.5f) : kPaper;
        art.Text(text, art.GetBox().GetCentre() + Vec2(state == ormo::kGuiPressed), Headline(18, ink));
    });
}

Picture PaintTitles(CToolkit& toolkit) {
    // Taken from the highest frame number and not from the number of titles, so that gaps are
    // allowed: with frames 0, 1 and 3 there are four pictures, and the search below finds nothing
    // for frame 2 and leaves it blank.
    const int frameCount = std::ranges::max(menus::kMenuTitles, {}, &menus::MenuTitle::frame).frame + 1;
    return toolkit.Paint("titles", kTitle.GetSize(), frameCount, [](CArt& art, int frame) {
        const auto title = std::ranges::find(menus::kMenuTitles, frame, &menus::MenuTitle::frame);
        if (title != std::end(menus::kMenuTitles)) PaintTitle(art, title->text, kTitleSize);
    });
}

void WriteToolbar(CToolkit& toolkit) {
    CLayout layer(toolkit, "baseMenuFooter", "menus/BaseMenu/BaseMenuFooter.osf");
    // The plate is 8 larger than the picture on every side, so its rim falls outside and the bar
    // runs from edge to edge. The checkered strip lies on it from y 2 to 10.
    layer.Image({}, kFooter.GetCentre(), toolkit.Paint("footer", kFooter.GetSize(), 1, [](CArt& art, int) {
        art.Fill(Plate(art.GetBox().Inset(-8, -8), 0), kInk).Fill(Plate({-8, 2, 656, 8}, 0), Checkers(4, kPaper, kInk));
    }));
    // Painted without being placed: the back button below takes the BACK picture, which has the
    // same size and the same four frames.
    PaintToolbarButton(toolkit, "btn_cancel_PC", "CANCEL", kPink);
    layer.Control("backButton", kBackButton.GetCentre(), PaintToolbarButton(toolkit, "btn_back_PC", "BACK", kPink))
        .Help("Or press Escape.")
        .Hidden();
    layer
        .Control("acceptButton", kAcceptButton.GetCentre(),
                 PaintToolbarButton(toolkit, "btn_accept_PC", "ACCEPT", kLime))
        .Help("Or press Enter.")
        .Hidden();
    layer.Label("rolloverText", {140, 438, 360, 36}, {}, kFontBody, Align::kCentre).Tint(kSun);

    // A screen that hides the footer may still show these.
    layer.PutBesideRoot("headline");
    // 120 wide around x = 60, so it touches the left edge of the screen. Being added after
    // PutBesideRoot, it and the title hang under "headline" and not under the menu's root.
    layer.Image("Left_Stripe", {60, 40}, toolkit.Paint("stripe", {120, 48}, 1, [](CArt& art, int) {
        const Color colors[] = {kSun, kOrange, kTeal};
        // The bars start at y 6, 19 and 32 and are 10 high, which leaves 3 between them. Their
        // left ends lie 20 outside the picture.
        for (int i = 0; i < 3; ++i) art.Sticker(Plate({-20, 6.0f + 13 * i, 130, 10}, 3), colors[i], kInk);
    }));
    // Added after the stripes so that it lies over them, and tilted by 2 degrees like the titles
    // that CLayout::Title makes.
    layer.Image("menuTitle", kTitle.GetCentre(), PaintTitles(toolkit), 2).Hidden();
    layer.Write();
}

/// The skater stands at x = -3 or 30 and faces +z. From here those are kSkaterPlace and kShiftedSkaterPlace.
void WriteSkaterStage(CToolkit& toolkit) {
    const std::string path = "menus/BaseMenu/baseMenu3dSkater.osf";
    constexpr Vec3 kCamera{-93, 84, 320};
    // The game stretches the backdrop by 1.25 and 1.4, and puts it twice as far away as the skater, to the left.
    constexpr Vec2 kBurstSize{340, 256};
    const Picture burst = toolkit.Paint("skater_burst", kBurstSize, 1, [&](CArt& art, int) {
        // Moved 28 to the right of the middle, to x = 198. With a radius of 128 the star ends at
        // 326, still inside the width of 340.
        const Vec2 centre = kBurstSize / 2.0f + Vec2(28, 0);
        // Makes up for the uneven stretch: 1.4 / 1.25 = 1.12, so a star painted flatter by that
        // factor looks round in the game.
        const auto unstretched = [=](Vec2 point) { return (point - centre) * Vec2(1, 1.12f); };
        const Outline star = Star({0, 0}, 128, 106, 16);
        art.Sticker([&](Vec2 point) { return star(unstretched(point)); },
                    [&](Vec2 point) {
                        const Vec2 ray = unstretched(point);
                        // The 16 matches the points of the star. Close to the border of a ray the
                        // sine is about 16 times the angle, and times the length over 8 that is
                        // twice the distance along the arc, so the borders are equally sharp near
                        // the centre and at the rim.
                        return Mix(kSun, Mix(kSun, kOrange, 0.5f),
                                   0.5f + std::sin(16 * std::atan2(ray.x, ray.y)) * glm::length(ray) / 8);
                    });
    });

    CScene scene;
    CSceneObject& world = scene.Add("World_Node").AddComponent("world");
    world.AddChild("menuCamera").AddComponent("camera").At(kCamera).Facing(180);
    CSceneObject& root = world.AddChild("3DSkaterMenu");
    root.AddChild("SkaterBG")
        .AddComponent("graphic", {{"renderMethod", ormo::kRenderMethodBillboard},
                                  {"lightingMethod", ormo::kLightingPrelit},
                                  {"resourcePath", FromScene(path, burst.path)}});
    // Gets a graphic without a resource path, unlike the backdrop beside it.
    root.AddChild("body").AddComponent("graphic");
    toolkit.GetOutput().Write(path, scene.ToOsf());
}

struct LevelView {
    std::string_view world;
    Vec3 camera;
    Vec3 target;
};

// Matched by index with menus::kLevelViewScenes in WriteLayers, so the order has to be that of the
// levels. Too many entries do not compile, but a missing one would become a view with an empty
// world name.
constexpr LevelView kLevelViews[zb_skateboarding::kLevelCount] = {
    {"neighborhood", {2600, 520, -3000}, {600, 150, 300}}, {"boardwalk", {1500, 520, -2300}, {-300, 450, 3000}},
    {"rooftops", {-2800, 700, -2900}, {1500, 150, 800}},   {"castle", {-2200, 520, -3900}, {0, 550, 0}},
    {"skatepark", {-2000, 600, -2900}, {300, 250, 600}},   {"plywood", {900, 520, -1900}, {-700, 150, 300}},
};

void WriteLevelView(COutput& output, std::string_view path, const LevelView& view) {
    // The world's name is used for both folder and file: "castle" gives
    // "worlds/castle/castle.bsp", with "sky.dff" beside it. FromScene then makes both relative to
    // the scene.
    const std::string folder = "worlds/" + std::string(view.world) + "/";
    CScene scene;
    CSceneObject& world = scene.Add("World_Node");
    world.AddComponent("world", {{"bspPath", FromScene(path, folder + std::string(view.world) + ".bsp")}});
    world.AddChild("sky1")
        .AddComponent("sky", {{"resourcePath", FromScene(path, folder + "sky.dff")}})
        .Set("renderListIdx", 0);
    world.AddChild("menuCamera").AddComponent("camera").At(view.camera).LookingAt(view.target);
    world.AddChild("menuObject");
    output.Write(path, scene.ToOsf());
}

}  // namespace

void WriteLayers(CToolkit& toolkit) {
    WriteBackground(toolkit);
    WriteToolbar(toolkit);
    WriteSkaterStage(toolkit);
    for (size_t level = 0; level < std::size(kLevelViews); ++level)
        WriteLevelView(toolkit.GetOutput(), menus::kLevelViewScenes[level], kLevelViews[level]);
}

}  // namespace datagen::menu
