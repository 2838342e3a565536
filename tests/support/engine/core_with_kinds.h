/// For as long as it lives, the engine's graphics core is one made on `kinds`, a table of the test's own, so that the
/// render objects that use the engine core's makers (clumps, textures that draw text, render targets) use those. The
/// engine is shut down as it starts and as it ends, so that the core made next is on the engine's table again.
#pragma once

#include "engine/render/core/core.h"

namespace test {

class CCoreWithKinds {
public:
    /// `kinds` must outlive it.
    explicit CCoreWithKinds(const ormo::RenderKinds& kinds) {
        ormo::ShutdownEngine();
        s_kinds = &kinds;
        ormo::GetSystem(ormo::kSystemCore,
                        [] { return ormo::OrmoPtr<ormo::IObject>(ormo::CreateObject<ormo::CCore>(*s_kinds)); });
    }
    CCoreWithKinds(const CCoreWithKinds&) = delete;
    CCoreWithKinds& operator=(const CCoreWithKinds&) = delete;
    ~CCoreWithKinds() { ormo::ShutdownEngine(); }

private:
    static inline const ormo::RenderKinds* s_kinds = nullptr;
};

}  // namespace test
