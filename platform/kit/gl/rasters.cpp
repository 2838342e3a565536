/*
 * Keeps a texture, and where needed a framebuffer or a depth renderbuffer, as device data on a
 * raster's root. Sampling, drawing and reading all pass through Prepare, which makes the texture
 * if this device has none and uploads the pixels when the raster's revision has changed. Drawing
 * also attaches a depth buffer to the target's framebuffer, and ReadBack copies a target's pixels
 * out again. Objects are tied to the graveyard of their context, so those of another device are
 * replaced and not used.
 */
#include "platform/kit/gl/rasters.h"

#include <optional>

#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/gl_state.h"
#include "platform/kit/image.h"
#include "platform/kit/raster.h"
#include "platform/os/contract.h"

namespace kit::gl {
namespace {

GLint ToWrapMode(Address address) {
    switch (address) {
        case Address::kMirror: return GL_MIRRORED_REPEAT;
        case Address::kClamp: return GL_CLAMP_TO_EDGE;
        case Address::kBorder: return GL_CLAMP_TO_BORDER;
        default: return GL_REPEAT;
    }
}

// With `blendMipLevels` false the last two filters read the nearest level alone: kLinearMipLinear
// then gives GL_LINEAR_MIPMAP_NEAREST, which is still linear within that level.
GLint ToMinFilter(Filter filter, bool blendMipLevels) {
    switch (filter) {
        case Filter::kNearest: return GL_NEAREST;
        case Filter::kMipNearest: return GL_NEAREST_MIPMAP_NEAREST;
        case Filter::kMipLinear: return GL_LINEAR_MIPMAP_NEAREST;
        case Filter::kLinearMipNearest: return blendMipLevels ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
        case Filter::kLinearMipLinear: return blendMipLevels ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
        default: return GL_LINEAR;
    }
}

// Magnifying uses no mip levels, so only the part of the filter that works within a level counts.
GLint ToMagFilter(Filter filter) {
    const bool nearest =
        filter == Filter::kNearest || filter == Filter::kMipNearest || filter == Filter::kLinearMipNearest;
    return nearest ? GL_NEAREST : GL_LINEAR;
}

void UploadLevel(int level, const CImage& image) {
    KIT_GL(glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, image.GetWidth(), image.GetHeight(), 0, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.GetPixels().data()));
}

/// Into the bound texture. Everything becomes 32 bits, which is also what software renderers sample fastest.
void UploadPixels(const CRaster& raster, bool allocated) {
    const int width = raster.GetWidth();
    const int height = raster.GetHeight();
    if (raster.IsTarget()) {
        // Allocated only once, because a framebuffer is attached to it.
        const GLint format = raster.HasAlpha() ? GL_RGBA8 : GL_RGB8;
        if (!allocated)
            KIT_GL(glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr));
        KIT_GL(glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE,
                               raster.GetBytes().data()));
        // OpenGL's default maximum lies far past level 0, and a mipmapping filter would then find
        // the texture incomplete.
        KIT_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
        return;
    }
    // A software renderer makes mipmaps by drawing, and compiling what draws them takes far longer than the pixels, so
    // the raster brings its whole chain.
    const std::vector<std::shared_ptr<CImage>> levels = raster.TakeUploadLevels();
    const int level = int(levels.size());
    for (int index = 0; index < level; ++index) {
        if (levels[index]) UploadLevel(index, *levels[index]);
    }
    KIT_GL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level - 1));
}

}  // namespace

// Held by a color raster's root. The framebuffer is made only when the raster is first bound as
// one.
struct CRasters::ColorData : IDeviceData {
    explicit ColorData(const std::shared_ptr<CGraveyard>& graveyard) : texture(ObjectKind::kTexture, graveyard) {}

    CObject texture;
    std::optional<CObject> framebuffer;
    std::weak_ptr<const CRaster> depth;  // attached to the framebuffer, as `depthBuffer`
    GLuint depthBuffer = 0;
    // The raster's revision that the texture holds; 0 until the first upload, by which
    // UploadPixels is told whether a target has its storage yet.
    uint32_t revision = 0;
};

struct CRasters::DepthData : IDeviceData {
    explicit DepthData(const std::shared_ptr<CGraveyard>& graveyard) : buffer(ObjectKind::kRenderbuffer, graveyard) {}

    CObject buffer;
};

CRasters::ColorData* CRasters::Find(const CRaster& root) const {
    // The cast gives null also when the root holds data of another kind, such as DepthData.
    auto* data = dynamic_cast<ColorData*>(root.GetDeviceData());
    return data && data->texture.BelongsTo(m_graveyard) ? data : nullptr;
}

CRasters::ColorData& CRasters::Prepare(const CRaster& raster) {
    // A view shares its root's texture, so data and revision are the root's.
    const CRaster& root = raster.GetRoot();
    ColorData* data = Find(root);
    if (!data) {
        auto made = std::make_unique<ColorData>(m_graveyard);
        data = made.get();
        root.SetDeviceData(std::move(made));
    }
    if (data->revision != root.GetRevision()) {
        // On a unit of its own, so that an upload leaves the textures bound to the drawing units
        // alone.
        m_state.BindTexture(kUnitUpload, data->texture);
        UploadPixels(root, data->revision != 0);
        data->revision = root.GetRevision();
    }
    return *data;
}

bool CRasters::Upload(const CRaster& raster) {
    const ColorData* data = Find(raster.GetRoot());
    // Asked before Prepare, which brings the revision up to date.
    const bool stale = !data || data->revision != raster.GetRoot().GetRevision();
    Prepare(raster);
    return stale;
}

GLuint CRasters::GetSampler(const Sampling& sampling) {
    GLuint& sampler = m_samplers[sampling.ToWord()];
    // OpenGL never gives out the name 0, so it marks a sampler not made yet.
    if (sampler == 0) {
        KIT_GL(glGenSamplers(1, &sampler));
        KIT_GL(glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, ToMinFilter(sampling.filter, m_blendMipLevels)));
        KIT_GL(glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, ToMagFilter(sampling.filter)));
        KIT_GL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, ToWrapMode(sampling.addressU)));
        KIT_GL(glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, ToWrapMode(sampling.addressV)));
    }
    return sampler;
}

void CRasters::BindTexture(TextureUnit unit, const CRaster& raster, const Sampling& sampling) {
    const GLuint texture = Prepare(raster).texture;
    m_state.BindTexture(unit, texture);
    m_state.BindSampler(unit, GetSampler(sampling));
}

CRasters::ColorData& CRasters::BindFramebuffer(GLenum binding, const CRaster& target) {
    ColorData& data = Prepare(target);
    const bool isNew = !data.framebuffer;
    if (isNew) data.framebuffer.emplace(ObjectKind::kFramebuffer, m_graveyard);
    KIT_GL(glBindFramebuffer(binding, *data.framebuffer));
    // Once is enough: the texture keeps its name, and a target's storage is not allocated again.
    if (isNew) KIT_GL(glFramebufferTexture2D(binding, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, data.texture, 0));
    return data;
}

// Only storage is made; the raster's bytes are not uploaded. The buffer is the root's device data,
// so targets drawn with the same depth raster share it.
GLuint CRasters::GetDepthBuffer(const CRaster& depth) {
    const CRaster& root = depth.GetRoot();
    const auto* data = dynamic_cast<DepthData*>(root.GetDeviceData());
    if (data && data->buffer.BelongsTo(m_graveyard)) return data->buffer;

    auto made = std::make_unique<DepthData>(m_graveyard);
    const GLuint buffer = made->buffer;
    KIT_GL(glBindRenderbuffer(GL_RENDERBUFFER, buffer));
    KIT_GL(glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, root.GetWidth(), root.GetHeight()));
    root.SetDeviceData(std::move(made));
    return buffer;
}

bool CRasters::BindForDrawing(const CRaster& target, const CRaster* depth) {
    ColorData& data = BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // A raster of another type counts as none, and buffer 0 then detaches what was there.
    const CRaster* root = depth && depth->GetType() == RasterType::kDepth ? &depth->GetRoot() : nullptr;
    const GLuint buffer = root ? GetDepthBuffer(*root) : 0;
    // Attaching makes the driver finish the drawing in hand, so it is done only on a change. Names are used again
    // after a deletion, which is why the raster is what is compared.
    if (buffer != data.depthBuffer || data.depth.lock().get() != root) {
        // Say a depth raster with buffer 7 dies, and the next one's new buffer is named 7 again:
        // the names match, but the weak pointer now gives null, which differs from the new root,
        // so the new buffer is attached.
        KIT_GL(glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffer));
        data.depthBuffer = buffer;
        data.depth = root ? root->weak_from_this() : std::weak_ptr<const CRaster>();
    }
    return KIT_GL(glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER)) == GL_FRAMEBUFFER_COMPLETE;
}

void CRasters::BindForReading(const CRaster& target) {
    BindFramebuffer(GL_READ_FRAMEBUFFER, target);
}

// Leaves `bytes` untouched when the texture has nothing to give: the target was never bound as a
// framebuffer on this device, or its revision differs from the one uploaded, so that the texture
// no longer matches the raster.
void CRasters::ReadBack(const CRaster& target, std::span<uint8_t> bytes) {
    ORMO_CHECK_MSG(&target.GetRoot() == &target, "a view read back");
    ORMO_CHECK_MSG(bytes.size() >= size_t(target.GetStride()) * target.GetHeight(), "%d x %d pixels into %zu bytes",
                   target.GetWidth(), target.GetHeight(), bytes.size());
    const ColorData* data = Find(target);
    if (!data || !data->framebuffer || data->revision != target.GetRevision()) return;
    BindForReading(target);
    KIT_GL(glReadPixels(0, 0, target.GetWidth(), target.GetHeight(), GL_BGRA, GL_UNSIGNED_BYTE, bytes.data()));
}

}  // namespace kit::gl
