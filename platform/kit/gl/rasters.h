// Rasters as textures and framebuffers. Row 0 of each is the top of the picture, so cameras draw upside down in
// OpenGL's terms, and only presenting turns the picture over. While the window shows its raster pixel for pixel, the
// device draws that raster into the window itself instead.
#pragma once

#include <map>
#include <memory>
#include <span>

#include "platform/kit/gl/objects.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/texture.h"

namespace kit::gl {

class CGlState;

class CRasters {
public:
    /// A software renderer filters between mip levels at a price that the picture does not repay. Textures are bound
    /// through `state`.
    CRasters(std::shared_ptr<CGraveyard> graveyard, bool blendMipLevels, CGlState& state)
        : m_graveyard(std::move(graveyard)), m_blendMipLevels(blendMipLevels), m_state(state) {}

    /// True when the device's copy had to be brought up to date.
    bool Upload(const CRaster& raster);
    void BindTexture(TextureUnit unit, const CRaster& raster, const Sampling& sampling);
    /// Binds the root of `target` for drawing, with `depth` when there is one. False when OpenGL refuses the pair.
    [[nodiscard]] bool BindForDrawing(const CRaster& target, const CRaster* depth);
    /// Binds the root of `target` for reading.
    void BindForReading(const CRaster& target);
    /// Overwrites `bytes` with the root raster `target` when this device holds its latest pixels.
    void ReadBack(const CRaster& target, std::span<uint8_t> bytes);

private:
    struct ColorData;
    struct DepthData;

    ColorData* Find(const CRaster& root) const;
    ColorData& Prepare(const CRaster& raster);
    ColorData& BindFramebuffer(GLenum binding, const CRaster& target);
    GLuint GetDepthBuffer(const CRaster& depth);
    GLuint GetSampler(const Sampling& sampling);

    std::shared_ptr<CGraveyard> m_graveyard;
    bool m_blendMipLevels;
    CGlState& m_state;
    std::map<uint32_t, GLuint> m_samplers;  // by sampling word; they live as long as the context
};

}  // namespace kit::gl
