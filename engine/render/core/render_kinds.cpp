#include "engine/render/core/render_kinds.h"

namespace ormo {

RenderKinds& GetRenderKinds() {
    static RenderKinds kinds;
    return kinds;
}

}  // namespace ormo
