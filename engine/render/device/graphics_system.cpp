/*
 * Reads the platform's adapter list once and builds device objects from it on request. Init has to
 * succeed first, because both video device methods work from the stored list. Until then that list
 * is empty, so enumeration gives an empty sequence and the current device is null.
 */
#include "engine/render/device/graphics_system.h"

#include "engine/core/system/log.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/device/print_device.h"
#include "engine/render/device/video_device.h"

namespace ormo {

bool CGraphicsSystem::Init() {
    if (m_bEnumerated) return true;
    std::string error;
    std::optional<std::vector<platform::Adapter>> adapters = platform::EnumerateAdapters(error);
    if (!adapters) {
        LogError("%s", error.c_str());
        return false;
    }
    m_adapters = std::move(*adapters);
    m_bEnumerated = true;
    return true;
}

OrmoPtr<IVideoDevEnum> CGraphicsSystem::EnumerateVideoDevices() {
    std::vector<OrmoPtr<IVideoDevice>> devices;
    for (const platform::Adapter& adapter : m_adapters) {
        // An adapter whose device fails to initialise is left out, so the sequence can be shorter
        // than the list.
        if (auto device = CreateInitialised<CVideoDeviceRW>(adapter)) devices.push_back(std::move(device));
    }
    return CreateObject<CVideoDevEnum>(std::move(devices));
}

OrmoPtr<IPrintDevice> CGraphicsSystem::CreatePrintDevice() {
    return CreateObject<CWinPrintDevice>();
}

OrmoPtr<IVideoDevice> CGraphicsSystem::GetCurrentVideoDevice() {
    return m_adapters.empty() ? nullptr : CreateInitialised<CVideoDeviceRW>(m_adapters.front());
}

}  // namespace ormo
