/// A black menu plane of 640 x 480, and a font "Blocks" whose letters are easy to count: "a" and "b" are white blocks
/// of 8 x 10 units on a step of 10, a blank is as wide, and a line is 16 high. "W" is so large that it has a page to
/// itself.
#pragma once

#include "engine/core/system/message_log.h"
#include "engine/core/system/system.h"
#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/kit_math.h"
#include "engine/text/font_manager.h"
#include "platform/kit/image.h"
#include "tests/support/engine/render_fixture.h"
#include "tests/support/platform/sandbox.h"
#include "tools/datagen/modelling/scene.h"

namespace ormo {

using test::IsColor;

/// The rows of an element that lies on the menu plane.
inline CMatrix OnMenuPlane(float x, float z, float height = 0) {
    return {kAxisX, -kAxisZ, kAxisY, {x, height, z}};
}

/// A menu element on `place` whose caption is drawn in `font`.
inline datagen::CSceneObject& MakeButton(datagen::CSceneObject& object, const CMatrix& place, const char* caption,
                                         std::string_view font = "Blocks") {
    return object.SetMatrix(ToKit(place)).AddComponent("guiElement", {{"captionFont", font}, {"caption", caption}});
}

class CTextTest : public test::CRenderTest {
protected:
    CTextTest() : CRenderTest(640, 480) {}

    void SetUp() override {
        CRenderTest::SetUp();
        m_target->SetClearColor({0, 0, 0, 1});
        m_camera = GetSystemPtr<CCore>()->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        m_camera->SetParallel(true);
        m_camera->SetViewWindow(320, 240);
        m_camera->SetNearClip(1);
        m_camera->SetFarClip(1000);
        m_camera->GetFrame()->LookAt({0, 500, 0}, {}, -kAxisZ);

        const auto sheet = kit::CImage::Create(256, 256);
        std::ranges::fill(sheet->GetPixels(), 255);
        test::WriteFile("fonts/blocks.png", kit::EncodePng(*sheet));
        test::WriteFile("fonts/blocks.fmp", R"(<fontmap image="blocks.png" scale="2" lineHeight="32">
            <glyph code="32" advance="20"/>
            <glyph code="97" width="16" height="20" left="2" top="6" advance="20"/>
            <glyph code="98" x="20" width="16" height="20" left="2" top="6" advance="20"/>
            <glyph code="233" x="40" width="16" height="20" left="2" top="6" advance="20"/>
            <glyph code="87" width="250" height="250" advance="252"/>
        </fontmap>)");
        m_fonts = GetSystemPtr<CFontManager>();
    }

    test::CPicture Draw(auto* element) {
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        element->Render(m_camera);
        EXPECT_TRUE(m_camera->EndRender());
        return Capture();
    }

    static std::string PopError() { return GetSystemPtr<CSystem>()->GetMessageLog()->PopError().value_or(""); }

    OrmoPtr<ICamera> m_camera;
    OrmoPtr<CFontManager> m_fonts;
};

}  // namespace ormo
