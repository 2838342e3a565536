// The tile terrain: its map files, its shapes, what it answers about the ground, and what it draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/io/byte_writer.h"
#include "engine/render/core/bounds.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/model/iatomic.h"
#include "engine/render/model/igeometry.h"
#include "engine/render/terrain/iterrain.h"
#include "engine/render/terrain/terrain_grid.h"
#include "platform/kit/geometry.h"
#include "platform/kit/image.h"
#include "tests/engine/render/model_builder.h"
#include "tests/support/engine/allocation_counter.h"
#include "tests/support/engine/near.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/platform/sandbox.h"

namespace ormo {
namespace {

// NearVertex turns tile numbers into positions with this, so it has to match the 100 100 in the
// maps that it probes.
constexpr float kTileSize = 100;
// The shade that GetShade gives a normal pointing straight up. On a pure red or green texture it
// is the value of that channel, and the raised tile is judged brighter or darker against it.
constexpr uint8_t kFlatGrey = 205;

/// Three tiles by two of 100 cm: red, green and an index that no palette has; then untextured, red and green.
constexpr std::string_view kTextMap = "3 2 \r\n100 100 \r\n0 1 7 \r\n-1 0 1 \r\n";

void WriteSolidImage(const std::string& path, kit::Color color) {
    const auto image = kit::CImage::Create(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) image->SetPixel(x, y, color);
    }
    test::WriteFile(path, kit::EncodePng(*image));
}

/// "tiles/ground.tilepalette": red road, green grass that is not passable, and an entry whose texture is missing.
void WritePalette() {
    WriteSolidImage("tiles/red.png", kRed);
    WriteSolidImage("tiles/more/green.png", kGreen);
    // Only the first two elements become entries, 0 for the road and 1 for the grass, so index 7
    // in kTextMap finds nothing. The road states no passable value and counts as passable.
    test::WriteFile("tiles/ground.tilepalette", R"(<TilePalette>
        <texture file="red.png" type="road" bumpMap="x"/>
        <Texture file="more/green.png" type="grass" passable="0"/>
        <texture file="missing.png" type="dirt"/>
        <texture type="water"/>
    </TilePalette>)");
}

// Overwrites the ground.txt of an earlier call and loads it without a palette. EXPECT reports a
// failed load because gtest's ASSERT macros need a function that returns void.
OrmoPtr<ITerrain> NewTerrain(std::string_view map = kTextMap) {
    OrmoPtr<ITerrain> terrain = Core()->CreateTerrain();
    test::WriteFile("ground.txt", map);
    EXPECT_TRUE(terrain->LoadMapText("ground.txt"));
    return terrain;
}

// One tile as the binary map stores it: two 32-bit words and nine floats, 44 bytes. Type 1 is a
// fan of four triangles and type 2 a fan of eight.
struct TileRecord {
    int32_t type = 0;
    int32_t index = 0;
    std::array<float, 9> heights{};
};

// Puts a 20-byte header before the records, so one tile makes 64 bytes. The columns and rows are
// never compared with the number of records, which lets a caller declare more tiles than it
// supplies.
std::string BinaryMap(int32_t columns, int32_t rows, float width, float depth, const std::vector<TileRecord>& tiles,
                      int32_t version = 4) {
    CByteWriter writer;
    for (const int32_t word : {version, columns, rows}) writer.WriteI32(word);
    writer.WriteFloat(width);
    writer.WriteFloat(depth);
    for (const TileRecord& tile : tiles) {
        writer.WriteI32(tile.type);
        writer.WriteI32(tile.index);
        for (const float height : tile.heights) writer.WriteFloat(height);
    }
    return std::string(AsText(writer.GetBytes()));
}

/// The record of one tile in a binary map file.
TileRecord ReadRecord(const std::string& file, size_t tile) {
    const std::string bytes = test::ReadFile(file);
    CByteReader reader(AsBytes(bytes));
    // Tile 2 starts at byte 20 + 88 = 108.
    reader.Skip(20 + 44 * tile);
    // Braces evaluate their parts from left to right, so the type is read before the index. As
    // function arguments the two reads could happen in either order.
    TileRecord record{reader.ReadI32(), reader.ReadI32()};
    reader.ReadArray(std::span<float>(record.heights));
    EXPECT_TRUE(reader.IsOk());
    return record;
}

/// A spot near each of the nine vertices of tile (c, r), in their order.
CVector3 NearVertex(uint32_t column, uint32_t row, uint32_t vertex) {
    // Pairs of x and z as parts of a tile. The order starts at low x and low z and goes round by
    // way of high z, so even numbers below 8 are corners, odd ones the middles of sides, and 8 is
    // the centre.
    constexpr float kPlaces[9][2] = {{0.1f, 0.1f}, {0.1f, 0.5f}, {0.1f, 0.9f}, {0.5f, 0.9f}, {0.9f, 0.9f},
                                     {0.9f, 0.5f}, {0.9f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}};
    return {(float(column) + kPlaces[vertex][0]) * kTileSize, 0, (float(row) + kPlaces[vertex][1]) * kTileSize};
}

// Lists nine heights a tile, row by row, so vertex v of tile (c, r) is at (r * columns + c) * 9 +
// v. In a grid three tiles wide, vertex 0 of tile (1, 1) is at 4 * 9 = 36. A corner that four
// tiles share is listed four times.
std::vector<float> AllVertexHeights(const ITerrain& terrain) {
    std::vector<float> heights;
    for (int32_t row = 0; row < terrain.GetRows(); ++row) {
        for (int32_t column = 0; column < terrain.GetColumns(); ++column) {
            for (uint32_t vertex = 0; vertex < 9; ++vertex) {
                const CVector3 spot = NearVertex(column, row, vertex);
                heights.push_back(terrain.GetVertexHeightAt(spot.x, spot.z));
            }
        }
    }
    return heights;
}

TEST(Terrain, ReadsThePaletteAndATextMapIntoAFlatGrid) {
    WritePalette();
    const auto terrain = NewTerrain("3 2 \r\n100 100 \r\n0 1 7 8 \r\n-1 0 0\r\n1 1 1 \r\n1 1 1");
    // The palette comes after the map, so indices already in the grid have to find their entries
    // afterwards.
    ASSERT_TRUE(terrain->LoadPalette("tiles/ground.tilepalette"));
    ASSERT_EQ(terrain->GetPaletteSize(), 2) << "a missing texture or file adds no entry";
    EXPECT_EQ(*terrain->GetPaletteTexturePath(1), "tiles\\more\\green.png");
    EXPECT_FALSE(terrain->GetPaletteTexturePath(2));
    EXPECT_FALSE(terrain->GetPaletteTexturePath(-1));

    EXPECT_EQ(terrain->GetColumns(), 3);
    EXPECT_EQ(terrain->GetRows(), 2);
    EXPECT_EQ(terrain->GetTileWidth(), kTileSize);
    const auto box = terrain->GetBoundingBox();
    EXPECT_EQ(box->GetMax(), CVector3(300, 0, 200));

    // The values past a row's last column, and the rows beyond the grid, are ignored.
    const std::pair<CVector3, TerrainTileInfo> kTiles[] = {
        {{50, 0, 50}, {kTerrainRoad, true}},        {{150, 0, 50}, {kTerrainGrass, false}},
        {{250, 0, 50}, {kTerrainNoSurface, false}}, {{50, 0, 150}, {kTerrainNoSurface, false}},
        {{150, 0, 150}, {kTerrainRoad, true}},      {{250, 0, 199}, {kTerrainRoad, true}},
        {{300, 0, 50}, {kTerrainNoSurface, false}}, {{-1, 0, 50}, {kTerrainNoSurface, false}},
    };
    // The far edges lie outside the grid: x = 300 would be column 3 of columns 0 to 2. Index 7 in
    // tile (2, 0) and -1 in tile (0, 1) have no palette entry and so no surface.
    for (const auto& [spot, info] : kTiles) {
        SCOPED_TRACE(testing::Message() << spot.x << ", " << spot.z);
        EXPECT_EQ(terrain->GetTileInfoAt(spot.x, spot.z).surfaceType, info.surfaceType);
        EXPECT_EQ(terrain->GetTileInfoAt(spot.x, spot.z).passable, info.passable);
    }

    terrain->SetTileTypeAt(250, 50, kTerrainGrass);
    terrain->SetTileAt(50, 150, 2);
    // The water element named no file and so made no entry. A type that the palette lacks leaves
    // the tile without a surface, while the grass set above replaces index 7.
    terrain->SetTileTypeAt(50, 150, kTerrainWater);
    terrain->SetTileAt(1e9f, 50, 0);
    EXPECT_EQ(terrain->GetTileInfoAt(250, 50).surfaceType, kTerrainGrass);
    EXPECT_EQ(terrain->GetTileInfoAt(50, 150).surfaceType, kTerrainNoSurface);
    EXPECT_TRUE(std::ranges::all_of(AllVertexHeights(*terrain), [](float height) { return height == 0; }));

    // A palette that can't be loaded empties the one before it, whereas a map that can't be loaded
    // keeps the old grid.
    EXPECT_FALSE(terrain->LoadPalette("tiles/none.tilepalette"));
    EXPECT_EQ(terrain->GetPaletteSize(), 0);
}

TEST(Terrain, RaisingAVertexShapesEveryTileThatSharesIt) {
    const auto terrain = NewTerrain();
    // The corner that tiles (0, 0), (1, 0), (0, 1) and (1, 1) share.
    terrain->SetHeightAt(99, 99, 40);
    // The same corner has another number in each tile: 4 in tile (0, 0), 2 in the next tile along
    // x, 6 in the next along z, and 0 in the one diagonally across.
    for (const auto& [column, row, vertex] : {std::array<uint32_t, 3>{0, 0, 4}, {1, 0, 2}, {0, 1, 6}, {1, 1, 0}}) {
        const CVector3 spot = NearVertex(column, row, vertex);
        EXPECT_EQ(terrain->GetVertexHeightAt(spot.x, spot.z), 40) << column << ", " << row;
    }
    EXPECT_EQ(terrain->GetVertexHeightAt(NearVertex(2, 0, 0).x, NearVertex(2, 0, 0).z), 0);
    EXPECT_NEAR(terrain->GetHeightAt(75, 75), 20, 1e-3f) << "halfway from the centre to the corner";
    EXPECT_NEAR(terrain->GetHeightAt(100, 100), 40, 1e-3f);
    const CVector3 slope = terrain->GetNormalAt(150, 150);
    EXPECT_NEAR(slope.Length(), 1, 1e-5f);
    EXPECT_LT(slope.y, 1);

    // A grid corner has no neighbours outside the grid.
    terrain->SetHeightAt(299, 1, -10);
    EXPECT_EQ(terrain->GetVertexHeightAt(299, 1), -10);
    EXPECT_EQ(terrain->GetVertexHeightAt(201, 1), 0);

    // A centre at a third of the tile belongs to the middle.
    terrain->SetHeightAt(133, 50, 12);
    EXPECT_EQ(terrain->GetVertexHeightAt(150, 50), 12);
    EXPECT_EQ(terrain->GetHeightAt(150, 50), 12);
    // The arguments are column, row, height and vertex. Vertices end at 8 and columns at 2, so
    // this call and the next two are refused. uint32_t(-1) is 4294967295, which would wrap round
    // to column 0 if 1 were added to it.
    terrain->SetVertexHeight(1, 0, 5, 9);
    terrain->SetVertexHeight(3, 0, 5, 0);
    terrain->SetVertexHeight(uint32_t(-1), 0, 5, 0);
    terrain->SetHeightAt(-50, 50, 5);

    // NAN fails every ordered comparison, so a range test has to be written to reject it. Each of
    // these points gets the answers of flat ground and no atomic.
    for (const auto& [x, z] : {std::pair{-1.0f, 50.0f}, {50, -1}, {300, 50}, {50, 200}, {NAN, 50}, {INFINITY, 1}}) {
        EXPECT_EQ(terrain->GetHeightAt(x, z), 0);
        EXPECT_EQ(terrain->GetVertexHeightAt(x, z), 0);
        EXPECT_EQ(terrain->GetNormalAt(x, z), kAxisY);
        EXPECT_FALSE(terrain->CreateTriangleAtomic(x, z));
    }
    std::vector<float> expected(6 * 9, 0);
    // Each entry is tile * 9 + vertex. The first four are the shared corner, and 2 * 9 + 6 is the
    // grid corner at (300, 0).
    for (const size_t at : {4, 9 + 2, 3 * 9 + 6, 4 * 9, 2 * 9 + 6}) expected[at] = at == 2 * 9 + 6 ? -10 : 40;
    expected[9 + 8] = 12;
    EXPECT_EQ(AllVertexHeights(*terrain), expected) << "refused changes change nothing";
}

TEST(Terrain, TheTriangleUnderAPointBecomesAnAtomic) {
    const auto terrain = NewTerrain();
    terrain->SetHeightAt(150, 150, 30);
    // The point lies 10 from the centre of tile (1, 1) along x and 40 towards high z, so it falls
    // in the triangle on the high z side.
    const auto atomic = terrain->CreateTriangleAtomic(140, 190);
    ASSERT_TRUE(atomic);
    const auto mesh = atomic->LockGeometry();
    ASSERT_EQ(mesh->GetPoints()->GetSize(), 3u);
    // The four-fan's triangle towards the tile's high z edge: corners 4 and 2 about the centre.
    EXPECT_EQ(mesh->GetPoints()->Get(0), CVector3(200, 0, 200));
    EXPECT_EQ(mesh->GetPoints()->Get(1), CVector3(150, 30, 150));
    EXPECT_EQ(mesh->GetPoints()->Get(2), CVector3(100, 0, 200));
    // Four equal slopes meet at the centre and their sideways parts cancel. The normal of this one
    // triangle alone would tilt.
    EXPECT_NEAR(mesh->GetNormals()->Get(1).y, 1, 1e-6f) << "the centre's normal sums all sides";
    atomic->UnlockGeometry();
    EXPECT_EQ(atomic->GetRwAtomic()->GetGeometry()->GetTriangleCount(), 1);
}

TEST(Terrain, TheBinaryMapKeepsEveryShapeAndTheTextMapOnlyTheTiles) {
    const auto terrain = NewTerrain();
    // A four-fan whose corner was raised before its centre, an eight-fan raised at its centre, and a tiny height.
    terrain->SetHeightAt(1, 1, 20);
    terrain->SetVertexHeight(0, 0, 8, 8);
    terrain->SetVertexHeight(1, 0, -15, 8);
    // A four-fan has only corners and a centre, so a height at the middle of a side needs type 2.
    // Tile (0, 0), across that side, is still expected to be type 1.
    terrain->SetVertexHeight(1, 0, 3, 1);
    terrain->SetVertexHeight(2, 1, 0.05f, 3);
    std::filesystem::create_directory("maps");
    // Also writes maps/ground.txt, which is read further down. The folder is made first because
    // saving into a missing one fails.
    ASSERT_TRUE(terrain->SaveMap("maps/ground.map"));
    EXPECT_EQ(ReadRecord("maps/ground.map", 0).type, 1);
    EXPECT_EQ(ReadRecord("maps/ground.map", 1).type, 2);
    EXPECT_EQ(ReadRecord("maps/ground.map", 2).index, 7);

    const auto reread = Core()->CreateTerrain();
    ASSERT_TRUE(reread->LoadMap("maps/ground.map"));
    std::vector<float> expected = AllVertexHeights(*terrain);
    // Vertex 3 of tile 5 was raised by 0.05, too little to survive saving, while the other heights
    // return exactly.
    expected[5 * 9 + 3] = 0;
    EXPECT_EQ(AllVertexHeights(*reread), expected);
    // Points between the vertices show that the fans came back with the same triangles. Equal
    // vertex heights alone wouldn't, since four and eight triangles can slope differently over
    // them.
    for (const auto& [x, z] : {std::pair{5.0f, 20.0f}, {40, 60}, {150, 50}, {120, 40}, {110, 70}, {250, 150}}) {
        EXPECT_NEAR(reread->GetHeightAt(x, z), terrain->GetHeightAt(x, z), 1e-4f) << x << ", " << z;
    }
    ASSERT_TRUE(reread->SaveMap("maps/again.map"));
    EXPECT_EQ(ReadRecord("maps/again.map", 0).type, 1);
    EXPECT_EQ(ReadRecord("maps/again.map", 1).type, 2);

    EXPECT_EQ(test::ReadFile("maps/ground.txt"), kTextMap);
    ASSERT_TRUE(reread->LoadMapText("maps/ground.txt"));
    EXPECT_TRUE(std::ranges::all_of(AllVertexHeights(*reread), [](float height) { return height == 0; }));
}

TEST(Terrain, DamagedMapsAreRefusedAndKeepTheGridThatWasThere) {
    const std::vector<TileRecord> kOneTile = {{.type = 2, .heights = {5, 5, 5, 5, 5, 5, 5, 5, 5}}};
    // A header of 20 bytes and one record of 44 make 64. The cut copies below keep 63 and 18, and
    // 18 ends inside the last header word.
    const std::string kGood = BinaryMap(1, 1, 50, 50, kOneTile);
    // Lengths are in centimetres, so 1e6 is 10 km. 0x10000 * 0x10000 is 2^32, which is 0 in 32
    // bits: a count multiplied at that width would look like an empty grid.
    const std::pair<const char*, std::string> kDamages[] = {
        {"another version", BinaryMap(1, 1, 50, 50, kOneTile, 5)},
        {"short of a record", kGood.substr(0, kGood.size() - 1)},
        {"short of its sizes", kGood.substr(0, 18)},
        {"a negative size", BinaryMap(-1, -1, 50, 50, kOneTile)},
        {"a zero tile size", BinaryMap(1, 1, 0, 50, kOneTile)},
        {"a tile size that is no number", BinaryMap(1, 1, 50, NAN, kOneTile)},
        {"more tiles than 32 bits count", BinaryMap(0x10000, 0x10000, 50, 50, kOneTile)},
        {"a height that is no number",
         BinaryMap(1, 1, 50, 50, {{.type = 1, .heights = {0, 0, 0, 0, 0, 0, 0, 0, NAN}}})},
        {"a height far beyond any ground",
         BinaryMap(1, 1, 50, 50, {{.type = 2, .heights = {-1.7e38f, 0, 0, 0, 0, 0, 0, 0, 0}}})},
        {"a height just beyond 10 km",
         BinaryMap(1, 1, 50, 50, {{.type = 1, .heights = {0, 0, 0, 0, 0, 0, 0, 0, 1.1e6f}}})},
        {"no columns and endless rows", BinaryMap(0, 0x7FFFFFFF, 50, 50, {})},
        {"no rows", BinaryMap(1, 0, 50, 50, {})},
        {"a tile below a centimetre", BinaryMap(1, 1, 0.5f, 50, kOneTile)},
        {"a tile beyond 10 km", BinaryMap(1, 1, 50, 2e6f, kOneTile)},
    };
    const auto terrain = NewTerrain();
    terrain->SetHeightAt(150, 50, 9);
    for (const auto& [what, damage] : kDamages) {
        SCOPED_TRACE(what);
        test::WriteFile("damaged.map", damage);
        EXPECT_FALSE(terrain->LoadMap("damaged.map"));
    }
    // Some texts are split after \x01 because a hex escape takes in every hex digit that follows
    // it. Surplus values don't carry over to the next row: six on the first row of a 2 by 2 map
    // still leave the second one empty.
    const std::pair<const char*, std::string_view> kTextDamages[] = {
        {"a side of 10001 tiles", "10001 1 \r\n100 100 \r\n"},
        {"a zero tile size", "3 2 \r\n0 100 \r\n"},
        {"no tile size", "3 2 \r\n"},
        {"a negative size", "-3 2 \r\n100 100 \r\n"},
        {"a grid too large to hold", "10000 10000 \r\n100 100 \r\n"},
        {"more tiles than its text could give values", "10 10\n1 1\n0 0 0 0 0 0 0 0 0 0\n0 0 0 0 0 0 0 0 0 0\n"},
        {"sizes apart by a character that is no white space",
         "2\x01"
         "1 \r\n100 100 \r\n0 0 \r\n"},
        {"a tile size ended by one", "2 1 \r\n100,100 \r\n0 0 \r\n"},
        {"tile values apart by one",
         "2 1 \r\n100 100 \r\n0\x01"
         "0 \r\n"},
        {"a tile value ended by letters", "2 1 \r\n100 100 \r\n0 12abc \r\n"},
        {"a tile beyond 10 km", "1 1 \r\n1000001 100 \r\n0 \r\n"},
        {"a row short of its values", "3 2 \r\n100 100 \r\n0 1 7 \r\n-1 \r\n"},
        {"fewer rows than it declares", "2 2 \r\n100 100 \r\n0 0 0 0 0 0 \r\n"},
        {"no columns", "0 2 \r\n100 50 \r\n \r\n0 \r\n"},
        {"no rows", "2 0 \r\n100 50 \r\n0 0 \r\n"},
    };
    for (const auto& [what, damage] : kTextDamages) {
        SCOPED_TRACE(what);
        test::WriteFile("damaged.txt", damage);
        EXPECT_FALSE(terrain->LoadMapText("damaged.txt"));
    }
    // Blanks are no values, however many of them there are; the file is named, with the reason.
    test::WriteFile("blanks.txt", "2048 2048\n1 1\n" + std::string(size_t{8} << 20, ' '));
    // 2048 * 2048 is 4,194,304 tiles and 8 MiB is two characters for each, so the length alone
    // doesn't rule the grid out and the values have to be counted. Capturing starts here so that
    // only this load's message is compared.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(terrain->LoadMapText("blanks.txt"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The file \"blanks.txt\" declares 2048 tiles a row and gives 0 on its line 3; it is left out.\n");
    EXPECT_FALSE(terrain->LoadMap("none.map"));
    EXPECT_FALSE(terrain->LoadMapText("none.txt"));
    EXPECT_EQ(terrain->GetColumns(), 3);
    EXPECT_EQ(terrain->GetVertexHeightAt(150, 50), 9);

    // Bytes after the last record are ignored, while a single missing byte is refused.
    test::WriteFile("good.map", kGood + "trailing bytes");
    ASSERT_TRUE(terrain->LoadMap("good.map"));
    EXPECT_EQ(terrain->GetColumns(), 1);
    EXPECT_EQ(terrain->GetHeightAt(10, 30), 5);
}

TEST(Terrain, ANormalThatIsNoNumberIsShadedDarkest) {
    // Converting NaN to an integer is undefined in C++, so GetShade has to settle on a shade
    // before any such conversion.
    EXPECT_EQ(CTerrainGrid::GetShade({NAN, NAN, NAN}), 96);
    EXPECT_EQ(CTerrainGrid::GetShade({0, 1, 0}), kFlatGrey);
}

TEST(Terrain, SavingRefusesPathsThatWouldLoseTheBinaryMapAndReportsFailedWrites) {
    const auto terrain = NewTerrain();
    // SaveMap puts the text map at the same path with the last four characters replaced by .txt.
    // The first two paths are shorter than that. For the other two the text map would land on the
    // binary map itself, with GROUND.TXT doing so where file names ignore case.
    for (const char* path : {"", "map", "ground.txt", "GROUND.TXT"}) {
        EXPECT_FALSE(terrain->SaveMap(path)) << path;
    }
    EXPECT_EQ(test::ReadFile("ground.txt"), kTextMap);
    EXPECT_FALSE(terrain->SaveMap("no/such/folder.map"));
    std::filesystem::create_directory("taken.txt");
    EXPECT_FALSE(terrain->SaveMap("taken.map")) << "the text map can't be written";

    // A path's last four characters are replaced, whatever they are.
    ASSERT_TRUE(terrain->SaveMap("level_a"));
    // level_a loses el_a and gains .txt.
    EXPECT_EQ(test::ReadFile("lev.txt"), kTextMap);
    EXPECT_EQ(test::ReadFile("level_a").size(), 20u + 44 * 6);
}

/// A camera that looks straight down on the terrain, one centimetre to the pixel, with +x to the right and +z down.
class TerrainDrawing : public test::CRenderTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(CRenderTest::SetUp());
        // Neither tile texture has any blue, so a pure blue pixel means that no ground was drawn
        // there.
        m_target->SetClearColor({0, 0, 1, 1});
        m_camera = Core()->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        m_camera->SetParallel(true);
        m_camera->SetViewWindow(160, 120);
        m_camera->SetNearClip(1);
        m_camera->SetFarClip(1000);
        // The view runs along the y axis, so y can't serve as the up direction.
        m_camera->GetFrame()->LookAt({150, 500, 100}, {150, 0, 100}, -kAxisZ);
        WritePalette();
        m_terrain = NewTerrain();
        ASSERT_TRUE(m_terrain->LoadPalette("tiles/ground.tilepalette"));
    }
    void TearDown() override {
        if (m_target) Capture().Save(testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    test::CPicture Draw() {
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        m_terrain->Render(m_camera);
        EXPECT_TRUE(m_camera->EndRender());
        return Capture();
    }
    /// The pixel that shows the ground at (x, z).
    static kit::Color Ground(const test::CPicture& picture, float x, float z) {
        // The camera looks at (150, 100), which is the pixel (160, 120), hence the shifts of 10
        // and 20.
        return picture.At(int(x) + 10, int(z) + 20);
    }

    OrmoPtr<ICamera> m_camera;
    OrmoPtr<ITerrain> m_terrain;
};

TEST_F(TerrainDrawing, TilesShowTheirTexturesShadedAndAnUnknownIndexKeepsTheLastOne) {
    const test::CPicture flat = Draw();
    EXPECT_THAT(Ground(flat, 50, 50), test::IsColor(kFlatGrey, 0, 0));
    EXPECT_THAT(Ground(flat, 150, 50), test::IsColor(0, kFlatGrey, 0));
    // Tiles are drawn row by row, so the green of tile (1, 0) lasts through index 7 and on through
    // the -1 that starts the next row, until tile (1, 1) sets red.
    EXPECT_THAT(Ground(flat, 250, 50), test::IsColor(0, kFlatGrey, 0)) << "index 7 is no palette entry";
    EXPECT_THAT(Ground(flat, 50, 150), test::IsColor(0, kFlatGrey, 0)) << "-1 changes no texture either";
    EXPECT_THAT(Ground(flat, 150, 150), test::IsColor(kFlatGrey, 0, 0));
    EXPECT_THAT(Ground(flat, 250, 150), test::IsColor(0, kFlatGrey, 0));
    EXPECT_THAT(Ground(flat, 305, 50), test::IsColor(0, 0, 255)) << "beyond the grid";

    // Raised in the middle: each side of the tile faces the light differently.
    m_terrain->SetVertexHeight(1, 1, 20, 8);
    const test::CPicture raised = Draw();
    raised.Save("TerrainRaisedInTheMiddle");
    // The two points lie 40 from the centre on opposite slopes. The tile is pure red, so the red
    // channel alone gives its shade.
    const kit::Color towardsLowZ = Ground(raised, 150, 110);
    const kit::Color towardsHighZ = Ground(raised, 150, 190);
    EXPECT_GT(towardsLowZ.r, kFlatGrey + 10);
    EXPECT_LT(towardsHighZ.r, kFlatGrey - 10);
    EXPECT_EQ(towardsLowZ.g, 0);

    m_camera->SetRenderMode(kRenderModeWireframe | kRenderModeUntextured);
    const test::CPicture wires = Draw();
    EXPECT_THAT(Ground(wires, 70, 30), test::IsColor(0, 0, 255)) << "only the edges are drawn";
    EXPECT_GT(wires.Count(test::IsColor(0, 0, 255)), wires.GetWidth() * wires.GetHeight() * 9 / 10);
    EXPECT_GT(wires.Count(testing::Not(test::IsColor(0, 0, 255))), 300);
}

TEST_F(TerrainDrawing, APerspectiveViewDrawsEveryTileThatItSees) {
    std::string map = "40 40 \r\n100 100 \r\n";
    for (int row = 0; row < 40; ++row) {
        for (int column = 0; column < 40; ++column) map += (row + column) % 2 ? "0 " : "1 ";
        map += "\r\n";
    }
    m_terrain = NewTerrain(map);
    ASSERT_TRUE(m_terrain->LoadPalette("tiles/ground.tilepalette"));
    m_camera->SetParallel(false);
    m_camera->SetViewWindow(0.57735f, 0.43301f);
    m_camera->SetFarClip(3000);
    // Seen from above, the ground fills the whole picture; seen from low down, all below the horizon.
    const std::tuple<const char*, CVector3, int> kViews[] = {{"Steep", {2000, 1500, 3000}, 0},
                                                             {"Low", {2000, 300, 3500}, 120}};
    // The low camera drops 300 over a distance of 1000, so the horizon is above the middle of the
    // picture, and the check from row 120 down meets only ground.
    for (const auto& [name, eye, groundTop] : kViews) {
        SCOPED_TRACE(name);
        m_camera->GetFrame()->LookAt(eye, {2000, 0, 2500}, kAxisY);
        const test::CPicture view = Draw();
        view.Save(std::string("TerrainSeen") + name);
        for (int x = 0; x < view.GetWidth(); x += 8) {
            for (int y = groundTop; y < view.GetHeight(); y += 8) {
                EXPECT_THAT(view.At(x, y), testing::Not(test::IsColor(0, 0, 255))) << x << ", " << y;
            }
        }
    }

    ASSERT_TRUE(m_camera->BeginRender(kClearAll));
    m_terrain->Render(m_camera);
    // Counting starts after a first draw from the same view, which may still grow buffers. Only
    // the repeat has to manage without the heap.
    CAllocationCounter allocations;
    m_terrain->Render(m_camera);
    EXPECT_EQ(allocations.Take(), 0u) << "a steady view takes nothing from the heap";
    EXPECT_TRUE(m_camera->EndRender());
}

}  // namespace
}  // namespace ormo
