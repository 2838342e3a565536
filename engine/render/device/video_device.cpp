/*
 * Presents one display adapter to the engine. Modes are converted from the platform's description
 * at each call, so nothing but the adapter's copy is kept, and render targets are left to the
 * graphics core that Init looks up.
 */
#include "engine/render/device/video_device.h"

#include "engine/render/core/core.h"

namespace ormo {
namespace {

VideoMode ToVideoMode(const platform::DisplayMode& mode) {
    return {mode.width, mode.height, VideoModeToBufferFormat(mode.depth)};
}

}  // namespace

bool CVideoDeviceRW::Init(const platform::Adapter& adapter) {
    m_adapter = adapter;
    m_core = GetSystemPtr<CCore>();
    return m_core != nullptr;
}

OrmoPtr<IVideoModeEnum> CVideoDeviceRW::EnumerateModes() const {
    std::vector<VideoMode> modes;
    for (const platform::DisplayMode& mode : m_adapter.modes) modes.push_back(ToVideoMode(mode));
    return CreateObject<CVideoModeEnum>(std::move(modes));
}

VideoMode CVideoDeviceRW::GetCurrentMode() const {
    // The index can lie outside the list, as it must when the adapter has no modes; the result is
    // then 0 by 0.
    return m_adapter.currentMode < m_adapter.modes.size() ? ToVideoMode(m_adapter.modes[m_adapter.currentMode])
                                                          : VideoMode();
}

OrmoPtr<IRenderTarget> CVideoDeviceRW::CreateRenderTarget(const VideoMode& videoMode, int32_t mode) {
    return m_core ? m_core->CreateRenderTarget(videoMode, mode) : nullptr;
}

}  // namespace ormo
