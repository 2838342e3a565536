#include "platform/kit/gl/copy_quad.h"

#include <array>

#include "platform/kit/gl/checked_call.h"
#include "platform/kit/gl/gl_state.h"
#include "platform/kit/gl/programs.h"
#include "platform/kit/gl/rasters.h"
#include "platform/kit/raster.h"
#include "platform/kit/types.h"
#include "platform/os/contract.h"

namespace kit::gl {
namespace {

struct CopyVertex {
    float x, y;  // in clip space, y up
    float u, v;  // v = 0 is the raster's top row
    Color color = kWhite;
};

// A strip over the whole viewport. Each pixel's centre samples its texel's centre, so the nearest texel is exact.
constexpr CopyVertex kCorners[] = {{-1, 1, 0, 0}, {-1, -1, 0, 1}, {1, 1, 1, 0}, {1, -1, 1, 1}};

constexpr Sampling kTexelForPixel{Filter::kNearest, Address::kClamp, Address::kClamp};

/// Asked of OpenGL only where contracts are checked.
[[maybe_unused]] std::array<GLint, 2> GetViewportSize() {
    std::array<GLint, 4> viewport{};
    KIT_GL(glGetIntegerv(GL_VIEWPORT, viewport.data()));
    return {viewport[2], viewport[3]};
}

}  // namespace

CCopyQuad::CCopyQuad(const std::shared_ptr<CGraveyard>& graveyard)
    : m_vertexArray(ObjectKind::kVertexArray, graveyard), m_vertices(ObjectKind::kBuffer, graveyard) {
    KIT_GL(glBindVertexArray(m_vertexArray));
    KIT_GL(glBindBuffer(GL_ARRAY_BUFFER, m_vertices));
    KIT_GL(glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW));
    KIT_GL(glVertexAttribPointer(kAttributePosition, 2, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                                 BufferOffset(offsetof(CopyVertex, x))));
    KIT_GL(glEnableVertexAttribArray(kAttributePosition));
    KIT_GL(glVertexAttribPointer(kAttributeUv0, 2, GL_FLOAT, GL_FALSE, sizeof(CopyVertex),
                                 BufferOffset(offsetof(CopyVertex, u))));
    KIT_GL(glEnableVertexAttribArray(kAttributeUv0));
    KIT_GL(glVertexAttribPointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(CopyVertex),
                                 BufferOffset(offsetof(CopyVertex, color))));
    KIT_GL(glEnableVertexAttribArray(kAttributeColor));
}

void CCopyQuad::Draw(CPrograms& programs, CRasters& rasters, CGlState& state, const CRaster& raster) {
    ORMO_CHECK_MSG(epoxy_has_gl_extension("GL_ARB_clip_control"), "no clip control");
    ORMO_CHECK_MSG((GetViewportSize() == std::array{raster.GetWidth(), raster.GetHeight()}),
                   "%d x %d texels for %d x %d", raster.GetWidth(), raster.GetHeight(), GetViewportSize()[0],
                   GetViewportSize()[1]);
    // Times white, the texture's texels come out as they are. The device builds this program first, and models'
    // programs read the same inputs, so a software renderer has the rest of the code for it too.
    Program& program = programs.Use({kFeatureTexture | kFeatureVertexColor});
    program.Set(kUniformToClip, UniformType::kMat4, &kIdentity[0].x);
    program.Set(kUniformToWorld, UniformType::kMat4, &kIdentity[0].x);
    rasters.BindTexture(kUnitBase, raster, kTexelForPixel);
    KIT_GL(glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE));
    for (const GLenum capability : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_CLIP_DISTANCE0, GL_SCISSOR_TEST}) {
        state.SetEnabled(capability, false);
    }
    KIT_GL(glBindVertexArray(m_vertexArray));
    KIT_GL(glDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(std::size(kCorners))));
}

}  // namespace kit::gl
