// What the device last set of the OpenGL state that it sets again for each draw, so that a call that would change
// nothing is not sent: a software renderer validates the state at each draw that follows a call, changed or not.
// Every change of these states must pass through it, or it would skip a call that is needed.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <optional>

namespace kit::gl {

/// Main thread only, where the device's context lives. Unknown at first, so that the first call of each is sent.
class CGlState {
public:
    /// Only the capabilities that drawing switches: the scissor test, the clip plane, depth test, culling, blending.
    void SetEnabled(GLenum capability, bool enabled);
    void SetDepthMask(bool write);
    void SetCullFace(GLenum face);
    void SetBlendFunc(GLenum source, GLenum dest, GLenum sourceAlpha, GLenum destAlpha);
    void UseProgram(GLuint program);
    /// A 2D texture and a sampler on `unit`, leaving that unit active.
    void BindTexture(GLuint unit, GLuint texture);
    void BindSampler(GLuint unit, GLuint sampler);
    /// After textures were deleted: OpenGL unbinds them, and their names may come back for new ones.
    void ForgetTextures();

private:
    static constexpr size_t kCapabilities = 5;
    static constexpr size_t kUnits = 4;

    std::array<std::optional<bool>, kCapabilities> m_enabled;
    std::optional<bool> m_depthMask;
    std::optional<GLenum> m_cullFace;
    std::optional<std::array<GLenum, 4>> m_blendFunc;
    std::optional<GLuint> m_program;
    std::optional<GLuint> m_activeUnit;
    std::array<std::optional<GLuint>, kUnits> m_textures;
    std::array<std::optional<GLuint>, kUnits> m_samplers;
};

}  // namespace kit::gl
