/// The overlays' pictures: the named frames of one flip-book. Like the fonts they have two texels to a unit, so that
/// they stay sharp on a larger screen.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/container/sorted_vector_map.h"
#include "game/base/fwd.h"
#include "platform/kit/types.h"

namespace kit {
class CRaster;
}

namespace zb_skateboarding {

struct Sprite {
    std::shared_ptr<kit::CRaster> raster;
    kit::Vec2 uvMin{0.0f};
    kit::Vec2 uvMax{1.0f};
    kit::Vec2 size{0.0f};  ///< Units.
};

class CSpriteSheet {
public:
    /// A file that is missing or no flip-book is fatal.
    void Load(std::string_view path);
    [[nodiscard]] bool Has(std::string_view name) const { return m_sprites.Find(name); }
    /// An unknown name is fatal. Valid until the next Load.
    const Sprite& Get(std::string_view name) const;

private:
    std::string m_path;
    SortedVectorMap<std::string, Sprite> m_sprites;
};

}  // namespace zb_skateboarding
