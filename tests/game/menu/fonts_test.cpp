// The game's fonts as the data generator draws them, loaded and drawn by the engine's text.
#include "engine/resource/resource_manager.h"
#include "engine/scene/file/iobject_scene_file.h"
#include "engine/scene/object_warehouse.h"
#include "tests/engine/gui/text_fixture.h"
#include "tools/datagen/fonts/font_sheets.h"
#include "tools/datagen/fonts/game_fonts.h"
#include "tools/datagen/modelling/scene.h"
#include "tools/datagen/output.h"

namespace ormo {
namespace {

// Writes the game's fonts with the data generator, loads them as the engine would and draws a row
// of text in each of them at two window sizes. The generated files must exist before anything is
// loaded, and the scene of rows is itself built in memory, written out as rows.osf and loaded by
// name like the fonts. The white pixels counted in the two drawings show that the text appears and
// that it grows with the window.
class GameFonts : public CTextTest {
protected:
    void SetUp() override {
        CTextTest::SetUp();
        ASSERT_TRUE(GetSystemPtr<CObjectWarehouse>());
    }

    static OrmoPtr<IObjectSceneFile> Load(std::string_view name) {
        return GetSystemPtr<CResourceManager>()->LoadAs<IObjectSceneFile>(name);
    }
};

TEST_F(GameFonts, EachLoadsAndDrawsInBothWindowSizes) {
    datagen::COutput output(".");
    datagen::GenerateFonts(output);
    const OrmoPtr<IObjectSceneFile> fonts = Load("fonts/fonts.osf");
    ASSERT_EQ(PopError(), "");

    datagen::CScene rows;
    const auto addRow = [&](std::string_view font, const char* caption, float z) {
        EXPECT_TRUE(m_fonts->FindFont(font)) << font;
        MakeButton(rows.Add(std::string(font)), OnMenuPlane(0, z), caption, font);
    };
    float z = -235;
    for (const datagen::GameFont& font : datagen::kGameFonts) {
        const float height = 1.4f * static_cast<float>(font.size);
        // Here z is the top of the row and the caption goes half a row below it. A font of size 20
        // gives a height of 28, so the first row would sit at -221 and the next would start at
        // -207.
        addRow(font.names[0], "Quick Ollie, jump: 1,250!", z + height / 2);
        z += height;
    }
    addRow(datagen::kKeyboardFont, "u,j+V hik+B s q e *", 170);
    addRow(datagen::kGamePadFont, "u,j+4 hOk+2 1 3", 200);
    test::WriteFile("rows.osf", rows.ToOsf());

    const OrmoPtr<IObjectSceneFile> scene = Load("rows.osf");
    m_target->SetClearColor({0.25f, 0.4f, 0.6f, 1});
    const int small = Draw(scene.Get()).Save("fonts_640").Count(IsColor(255, 255, 255));
    ResizeWindow(800, 600);
    EXPECT_GT(small, 5000);
    EXPECT_GT(Draw(scene.Get()).Save("fonts_800").Count(IsColor(255, 255, 255)), small);
}

}  // namespace
}  // namespace ormo
