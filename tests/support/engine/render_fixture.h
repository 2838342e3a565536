/// Tests that draw through the graphics core: an offscreen render target, and a look at what has been drawn into it.
#pragma once

#include <gmock/gmock.h>

#include "engine/core/object/object.h"
#include "engine/render/device/irender_target.h"
#include "tests/support/platform/picture.h"

namespace test {

/// Opens a windowed render target through the graphics core, with its events enabled, before each test.
class CRenderTest : public testing::Test {
protected:
    explicit CRenderTest(int width = 320, int height = 240) : m_width(width), m_height(height) {}

    void SetUp() override;

    CPicture Capture() const { return CPicture(*m_target->GetFrameRaster()); }
    /// Resizes the window as a user would, and delivers the events that follow.
    void ResizeWindow(int width, int height);

    ormo::OrmoPtr<ormo::IRenderTarget> m_target;

private:
    int m_width;
    int m_height;
};

}  // namespace test
