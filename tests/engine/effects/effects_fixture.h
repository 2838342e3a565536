/// A black view in which one unit is one pixel: x runs right and y up from the middle, and the camera looks along -Z.
#pragma once

#include <functional>

#include "engine/render/core/core.h"
#include "engine/render/core/icamera.h"
#include "engine/render/core/iframe.h"
#include "engine/render/core/render_element.h"
#include "engine/render/model/blend_dff.h"
#include "platform/kit/clump.h"
#include "platform/kit/particles/emitter.h"
#include "tests/support/engine/render_fixture.h"

namespace ormo {

using test::IsColor;

// Gives the effect tests their camera and a way to draw into a captured picture. m_core is set by
// its initialiser and not in SetUp(), so that the members of derived fixtures can already use it.
class CEffectsTest : public test::CRenderTest {
protected:
    void SetUp() override {
        CRenderTest::SetUp();
        m_target->SetClearColor({0, 0, 0, 1});
        m_camera = m_core->CreateCamera();
        m_camera->SetRenderTarget(m_target);
        m_camera->SetParallel(true);
        // Half extents: 320 x 240 units fall on the target's 320 x 240 pixels.
        m_camera->SetViewWindow(160, 120);
        m_camera->SetNearClip(1);
        m_camera->SetFarClip(1000);
        // With clip distances of 1 and 1000, the camera at 500 sees z from 499 down to -500.
        m_camera->GetFrame()->LookAt({0, 0, 500}, {}, kAxisY);
    }

    // Clears and draws one whole frame, so nothing of an earlier picture remains. The callback
    // runs between begin and end, and the capture comes after the end.
    test::CPicture Draw(const std::function<void()>& draw) {
        EXPECT_TRUE(m_camera->BeginRender(kClearAll));
        draw();
        EXPECT_TRUE(m_camera->EndRender());
        return Capture();
    }
    test::CPicture Draw(IRenderElement* element) {
        return Draw([&] { element->Render(m_camera); });
    }

    // Picture rows run downwards, so y is flipped: (62, 15) reads pixel (222, 105).
    static kit::Color At(const test::CPicture& picture, int x, int y) { return picture.At(160 + x, 120 - y); }

    OrmoPtr<ITexture> Solid(uint32_t width, uint32_t height, const Color& color) {
        return m_core->CreateTexture(width, height, kFormatA8R8G8B8, kAlphaGraded, color, false);
    }

    OrmoPtr<CCore> m_core = GetSystemPtr<CCore>();
    OrmoPtr<ICamera> m_camera;
};

/// A model of one atomic without a mesh, which carries the emitters.
inline OrmoPtr<IDff> MakeEffectModel(std::vector<kit::EmitterDefinition> emitters) {
    const auto clump = std::make_shared<kit::CClump>(std::make_shared<kit::CFrame>());
    const auto atomic = std::make_shared<kit::CAtomic>(nullptr, clump->GetFrame());
    atomic->SetAttachment(std::make_shared<kit::CEmitterSet>(std::move(emitters)));
    clump->AddAtomic(atomic);
    const OrmoPtr<CBlendDff> model = CreateObject<CBlendDff>();
    EXPECT_TRUE(model->InitWithClump(clump, "effect", false));
    return model;
}

}  // namespace ormo
