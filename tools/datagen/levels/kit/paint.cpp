/*
 * Holds the table that ties each pattern to its texture name, tile size, sound and drawing
 * function. Painted looks a pattern up by its enum value to set the material and scale the texture
 * coordinates, while DrawPattern looks it up by texture name to make the picture. Both read the
 * same row, so a mesh and its picture agree on the name. The pictures are built from whole blocks,
 * waves or noise in shades close to white, because the vertex colour tints them.
 */
#include "tools/datagen/levels/kit/paint.h"

#include <algorithm>
#include <cmath>

namespace datagen::levels {
namespace {

constexpr int kSize = 256;  // pixels
constexpr float kSide = kSize;

Color Grey(float level) {
    return FromUnit({level, level, level, 1});
}

CCanvas DrawSpeckled(float speckle, float blotches) {
    CCanvas canvas(kSize, kSize, Grey(0.95f));
    return canvas.Grain(blotches, 4, 1).Grain(speckle, 64, 2, 2);
}

/// Rows of blocks, each in a shade of its own. Every other row is shifted by `stagger` of a block.
CCanvas DrawBlocks(int columns, int rows, float stagger, float joint, float jointShade, float variety) {
    CCanvas canvas(kSize, kSize, Grey(jointShade));
    const Vec2 block(kSide / columns, kSide / rows);
    for (int row = 0; row < rows; ++row) {
        // Starts one column early to fill the gap that a shifted row leaves on the left. With 4
        // columns and a stagger of a half, column -1 covers -32 to 32 and column 3 covers 224 to
        // 288. Both take the shade of column 3, so the block matches where the picture repeats.
        for (int column = -1; column < columns; ++column) {
            const Vec2 corner = block * Vec2(column + row % 2 * stagger, row);
            const float shade = 0.98f - variety * Random((column + columns) % columns, row);
            canvas.RoundedRect(corner + joint / 2, corner + block - joint / 2, joint, Grey(shade));
        }
    }
    return canvas.Grain(0.03f, 4, 3).Grain(0.025f, 64, 4, 2);
}

/// Wavy lines that run down the picture.
CCanvas& AddWoodGrain(CCanvas& canvas) {
    return canvas.Map([](Vec2 point, Color color) {
        const Vec2 uv = point / kSide;
        const float rings =
            std::sin((uv.x * 14 + Noise({uv.x * 2, uv.y}, 2, 5, 2) * 4) * 2 * std::numbers::pi_v<float>);
        // The sine runs from -1 to 1, so the shade stays between 0.93 and 1.
        return Shade(color, 0.965f + 0.035f * rings);
    });
}

CCanvas DrawPlywood() {
    CCanvas canvas = DrawBlocks(2, 1, 0, 1.6f, 0.62f, 0.07f);
    AddWoodGrain(canvas);
    // DrawBlocks made two sheets of 128 pixels each. These are the columns 7 pixels in from both
    // edges of either sheet, with eight nails in each.
    for (const float x : {7, 121, 135, 249}) {
        for (float y = 16; y < kSide; y += 32) canvas.Disc({x, y}, 1.3f, Grey(0.55f));
    }
    return canvas;
}

CCanvas DrawPlanks() {
    CCanvas canvas = DrawBlocks(8, 1, 0, 2, 0.6f, 0.12f);
    return AddWoodGrain(canvas);
}

CCanvas DrawSheetMetal() {
    CCanvas canvas(kSize, kSize);
    // One wave takes 32 pixels, so eight fit the picture exactly and its left and right edges
    // meet.
    canvas.Fill([](Vec2 point) { return Grey(0.9f + 0.08f * std::sin(point.x * std::numbers::pi_v<float> / 16)); });
    return canvas.Grain(0.03f, 4, 6);
}

CCanvas DrawGrass() {
    CCanvas canvas = DrawSpeckled(0.1f, 0.07f);
    // Only the left half is tinted. With a tile of 400 cm, that makes stripes 200 cm wide.
    return canvas.Rect({0, 0}, {kSide / 2, kSide}, Rgb(0x204000, 16));  // The mower's stripes.
}

CCanvas DrawWater() {
    CCanvas canvas(kSize, kSize);
    return canvas.Fill([](Vec2 point) {
        // White where the noise crosses 0.5. The blue has its full share once the noise is 1/14
        // away from that.
        const float crest = std::abs(Noise(point / kSide, 5, 7, 2) - 0.5f);
        return Mix(kit::kWhite, Rgb(0xB4D4E8), crest * 14);
    });
}

CCanvas DrawWindow() {
    CCanvas canvas = DrawSpeckled(0.02f, 0.02f);
    // Later shapes cover earlier ones: the frame, then the glass 9 pixels inside it, then the two
    // bars across the glass.
    canvas.Rect({62, 188}, {194, 200}, Grey(0.72f)).Rect({68, 52}, {188, 192}, kit::kWhite);
    canvas.Rect({77, 61}, {179, 183}, LinearGradient({77, 61}, Rgb(0x4C78B0), {179, 183}, Rgb(0x1C3050)));
    return canvas.Rect({125, 61}, {131, 183}, kit::kWhite).Rect({77, 108}, {179, 113}, kit::kWhite);
}

struct PatternInfo {
    std::string_view texture;
    float tileSize;  // cm
    std::string_view surface;
    // Null for a pattern without a picture; Painted and DrawPattern both test this.
    CCanvas (*draw)();
};

/// In the order of `Pattern`.
constexpr PatternInfo kPatterns[] = {
    {"", 100, "cement", nullptr},
    {"level_slabs", 400, "cement", [] { return DrawBlocks(2, 2, 0, 1.6f, 0.76f, 0.05f); }},
    {"level_concrete", 300, "rampCement", [] { return DrawSpeckled(0.03f, 0.04f); }},
    {"level_asphalt", 300, "asphalt", [] { return DrawSpeckled(0.1f, 0.05f); }},
    {"level_plywood", 240, "rampSmoothWood", DrawPlywood},
    {"level_planks", 200, "boardwalk", DrawPlanks},
    {"level_bricks", 160, "brick", [] { return DrawBlocks(4, 10, 0.5f, 3, 0.74f, 0.15f); }},
    {"level_stones", 320, "brick", [] { return DrawBlocks(4, 6, 0.5f, 4, 0.66f, 0.2f); }},
    {"level_shingles", 240, "wood", [] { return DrawBlocks(8, 6, 0.5f, 3, 0.62f, 0.2f); }},
    {"level_sheet_metal", 160, "sheetmetal", DrawSheetMetal},
    {"level_grass", 400, "grass", DrawGrass},
    {"level_sand", 400, "sand", [] { return DrawSpeckled(0.06f, 0.07f); }},
    {"level_water", 400, "sand", DrawWater},
    {"level_windows", kStorey, "brick", DrawWindow},
};

const PatternInfo& GetInfo(Pattern pattern) {
    // The enum value is the index, so a new pattern has to go in the same place in both lists.
    return kPatterns[static_cast<size_t>(pattern)];
}

}  // namespace

std::string_view Paint::GetSurface() const {
    return surface.empty() ? GetInfo(pattern).surface : surface;
}

CMeshBuilder Painted(CMeshBuilder mesh, const Paint& paint) {
    const PatternInfo& info = GetInfo(paint.pattern);
    mesh.SetMaterial({.texture = std::string(info.texture)}).SetColor(paint.color);
    // Turns centimetres into repeats: on plywood, 600 cm become 2.5. It must happen just once for
    // a mesh, as a second call would divide again.
    return mesh.ForEachVertex([&](Vertex& vertex) { vertex.uv = info.draw ? vertex.uv / info.tileSize : Vec2(0); });
}

CMeshBuilder PaintedAllRound(CMeshBuilder mesh, const Paint& paint) {
    // MapBox replaces whatever texture coordinates the mesh had, so that Painted finds the
    // centimetres it expects.
    return Painted(std::move(mesh.MapBox(1)), paint);
}

std::optional<CCanvas> DrawPattern(std::string_view textureName) {
    const auto found = std::ranges::find(kPatterns, textureName, &PatternInfo::texture);
    if (found == std::end(kPatterns) || !found->draw) return std::nullopt;
    return found->draw();
}

}  // namespace datagen::levels
