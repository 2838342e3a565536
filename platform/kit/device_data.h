// What a device keeps beside a raster or a geometry.
#pragma once

#include <cstdint>
#include <memory>

namespace kit {

/// A device's copy of an object. It may be destroyed on any thread, also after its device.
class IDeviceData {
public:
    virtual ~IDeviceData() = default;
};

/// The base of objects that a device uploads on first draw, and again when their revision has moved on.
class CUploadable {
public:
    uint32_t GetRevision() const { return m_revision; }
    IDeviceData* GetDeviceData() const { return m_deviceData.get(); }
    void SetDeviceData(std::unique_ptr<IDeviceData> data) const { m_deviceData = std::move(data); }

protected:
    ~CUploadable() = default;
    void MarkChanged() { ++m_revision; }

private:
    uint32_t m_revision = 1;
    mutable std::unique_ptr<IDeviceData> m_deviceData;
};

}  // namespace kit
