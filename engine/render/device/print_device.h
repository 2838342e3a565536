/// Prints a captured frame. The graphics system makes the device:
///
///     const auto target = graphics->CreatePrintDevice()->GetPrintTarget();
///     target->SetImage(camera->CaptureImage());
///     target->Print();
#pragma once

#include "engine/render/device/irender_target.h"
#include "engine/render/texture/itexture_image.h"

namespace ormo {

/// A render target in name only: it has the size of its image, and nothing can draw into it.
class CPrintTarget : public virtual IRenderTarget {
public:
    /// A 32-bit image, all of which is to be printed.
    void SetImage(ITextureImage* image);
    /// Only these columns, from the top row down. What lies outside the image is cut off.
    void SetPrintRect(int32_t left, int32_t width, int32_t height) { m_rect = {left, width, height}; }
    /// Lets go of the image, which it leaves unchanged. False when there is nothing to print or no printer takes it.
    [[nodiscard]] virtual bool Print() = 0;

    int32_t GetWidth() const override { return m_image ? static_cast<int32_t>(m_image->GetWidth()) : 0; }
    int32_t GetHeight() const override { return m_image ? static_cast<int32_t>(m_image->GetHeight()) : 0; }
    PixelFormat GetPixelFormat() const override { return kFormatR8G8B8; }
    const Color& GetClearColor() const override { return kPaper; }

    void SetTitle(std::string_view) override {}
    const std::string& GetTitle() const override { return m_noTitle; }
    void SetMode(int32_t) override {}
    int32_t GetMode() const override { return 0; }
    void SetClearColor(const Color&) override {}
    void SetFloatParam(float) override {}
    float GetFloatParam() const override { return 0; }
    void ShowCursor(bool) override {}
    [[nodiscard]] bool IsCursorShown() const override { return false; }
    [[nodiscard]] bool Present() override { return false; }
    [[nodiscard]] bool PresentByNextDraw() override { return false; }
    void ShowPresented() override {}
    [[nodiscard]] bool ShowPresentedWhenDrawn(uint64_t) override { return true; }
    platform::CWindow* GetWindowHandle() const override { return nullptr; }
    void PumpMessages() override {}
    std::optional<DeviceCaps> GetDeviceCaps() const override { return std::nullopt; }
    std::optional<DriverVersion> GetDriverVersion() const override { return std::nullopt; }
    std::string GetSubSystemName() const override { return {}; }
    std::string GetDriverName() const override { return {}; }
    std::string GetDriverDescription() const override { return {}; }
    std::string GetDeviceName() const override { return {}; }
    const std::shared_ptr<kit::CRaster>& GetFrameRaster() const override { return m_noRaster; }
    const std::shared_ptr<kit::CRaster>& GetDepthRaster() const override { return m_noRaster; }
    [[nodiscard]] bool ResizeRasters() override { return false; }

protected:
    struct PrintRect {
        int32_t left = 0;
        int32_t width = 0;
        int32_t height = 0;
    };

    OrmoPtr<ITextureImage> m_image;
    PrintRect m_rect;

private:
    static constexpr Color kPaper{1, 1, 1, 1};

    const std::string m_noTitle;
    const std::shared_ptr<kit::CRaster> m_noRaster;
};

class CWinPrintTarget : public CPrintTarget {
public:
    [[nodiscard]] bool Print() override;
};

class IPrintDevice : public virtual IObject {
public:
    virtual OrmoPtr<CPrintTarget> GetPrintTarget() const = 0;
};

class CWinPrintDevice : public virtual IPrintDevice {
public:
    OrmoPtr<CPrintTarget> GetPrintTarget() const override { return m_target; }

private:
    OrmoPtr<CPrintTarget> m_target = CreateObject<CWinPrintTarget>();
};

}  // namespace ormo
