/// The graphics system. Its first request fails when the window system cannot be reached.
#pragma once

#include <vector>

#include "engine/render/device/igraphics_system.h"
#include "platform/window/display.h"

namespace ormo {

// Keeps the adapter list that Init fills and the renderer flag that the render target sets.
class CGraphicsSystem : public virtual IGraphicsSystem {
public:
    [[nodiscard]] bool Init();

    [[nodiscard]] bool CheckDirectX() const override { return true; }
    OrmoPtr<IVideoDevEnum> EnumerateVideoDevices() override;
    OrmoPtr<IVideoDevice> GetCurrentVideoDevice() override;
    OrmoPtr<IVideoDevice> GetNullDevice() override { return nullptr; }
    OrmoPtr<IPrintDevice> CreatePrintDevice() override;
    void SetFlag(bool rendererUp) override { m_bRendererUp = rendererUp; }
    [[nodiscard]] bool GetFlag() const override { return m_bRendererUp; }

private:
    std::vector<platform::Adapter> m_adapters;
    // Set only after a list was read, even an empty one, so a failed Init can be tried again and a
    // good one isn't repeated.
    bool m_bEnumerated = false;
    bool m_bRendererUp = false;
};

}  // namespace ormo
