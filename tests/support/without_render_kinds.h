/// Empties render's table of what the folders above it make for as long as it lives, so that a test sees render on its
/// own; then puts back what the table held.
#pragma once

#include <utility>

#include "engine/render/core/render_kinds.h"

namespace test {

class CWithoutRenderKinds {
public:
    CWithoutRenderKinds() : m_saved(std::exchange(ormo::GetRenderKinds(), {})) {}
    CWithoutRenderKinds(const CWithoutRenderKinds&) = delete;
    CWithoutRenderKinds& operator=(const CWithoutRenderKinds&) = delete;
    ~CWithoutRenderKinds() { ormo::GetRenderKinds() = m_saved; }

private:
    ormo::RenderKinds m_saved;
};

}  // namespace test
