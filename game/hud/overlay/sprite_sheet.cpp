/*
 * Reads the named frames of a flip-book into a map, from which elements fetch their pictures by
 * name.
 */
#include "game/hud/overlay/sprite_sheet.h"

#include "engine/render/texture/itexture_anim.h"
#include "game/base/diagnostics/fatal_error.h"
#include "game/base/util/resources.h"
#include "platform/kit/texture.h"

namespace zb_skateboarding {
namespace {

constexpr float kTexelsPerUnit = 2;

}  // namespace

void CSpriteSheet::Load(std::string_view path) {
    // Kept for the message in Get.
    m_path = path;
    m_sprites = {};
    const auto book = LoadTyped<ITextureAnim>(path, "an ITextureAnim");
    uint32_t index = 0;
    for (const OrmoPtr<ITextureFrame>& frame : *book->GetFrames()) {
        // The index moves on before a frame without a texture is skipped, so that names and infos
        // stay in step.
        const TextureFrameInfo info = book->GetFrameAt(index++);
        if (!info.texture) continue;
        const kit::Vec2 uvMin{info.uvMin.x, info.uvMin.y};
        const kit::Vec2 uvMax{info.uvMax.x, info.uvMax.y};
        const kit::Vec2 page(info.texture->GetWidth(), info.texture->GetHeight());
        // A frame that spans a quarter of a page 1024 texels wide has 256 texels, and so is 128
        // units wide.
        m_sprites[frame->GetName()] = {info.texture->GetTexture()->raster, uvMin, uvMax,
                                       (uvMax - uvMin) * page / kTexelsPerUnit};
    }
}

const Sprite& CSpriteSheet::Get(std::string_view name) const {
    const Sprite* sprite = m_sprites.Find(name);
    if (!sprite) FatalError("Error: %s has no picture named '%s'.", m_path.c_str(), std::string(name).c_str());
    return *sprite;
}

}  // namespace zb_skateboarding
