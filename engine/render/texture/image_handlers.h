/// The handlers of single pictures. They yield an ITexture, or an ITextureImage for code that reads pixels.
/// The cache goes by name alone: while a file is alive as one of the two, loading it again gives that one.
#pragma once

#include <cstdint>

#include "engine/core/system/registry.h"
#include "engine/resource/format_handler.h"

namespace kit {
class CImage;
}

namespace ormo {

class ICore;

enum ImageLoadMode : uint32_t { kLoadAsTexture, kLoadAsImage };

class IImageFormatHandler : public virtual IResourceFormatHandler {
public:
    virtual void SetLoadMode(ImageLoadMode mode) = 0;
    virtual ImageLoadMode GetLoadMode() const = 0;
    [[nodiscard]] virtual bool WriteImage(const kit::CImage& image, std::string_view name) = 0;
};

class CPngHandler : public CFormatHandler, public virtual IImageFormatHandler {
public:
    static constexpr SystemId kSystemId = kSystemPngHandler;

    CPngHandler() : CFormatHandler("png") {}
    [[nodiscard]] bool Init();

    /// Textures are filtered linearly and clamped. Pictures can't be read from `contents`.
    OrmoPtr<IResource> Load(std::string_view name, IByteSeq* contents) override;
    /// Only an ITextureImage can be saved.
    [[nodiscard]] bool Save(IResource* resource, std::string_view name) override;

    void SetLoadMode(ImageLoadMode mode) override { m_eLoadMode = mode; }
    ImageLoadMode GetLoadMode() const override { return m_eLoadMode; }
    [[nodiscard]] bool WriteImage(const kit::CImage& image, std::string_view name) override;

protected:
    using CFormatHandler::CFormatHandler;

private:
    OrmoPtr<ICore> m_pCore;
    ImageLoadMode m_eLoadMode = kLoadAsTexture;
};

class CBmpHandler : public CPngHandler {
public:
    static constexpr SystemId kSystemId = kSystemBmpHandler;

    CBmpHandler() : CPngHandler("bmp") {}

    [[nodiscard]] bool WriteImage(const kit::CImage& image, std::string_view name) override;
};

/// The kit has no codec for this format, so its files are neither read nor written.
class CTifHandler : public CPngHandler {
public:
    static constexpr SystemId kSystemId = kSystemTifHandler;

    CTifHandler() : CPngHandler("tif") {}

    [[nodiscard]] bool WriteImage(const kit::CImage&, std::string_view) override { return false; }
};

}  // namespace ormo
