/*
 * Setters compare the requested value with the one last sent and call OpenGL only when the two
 * differ. An empty optional equals no value, so a state that is unset or forgotten gets sent.
 * Capabilities and units index small arrays, and one outside them is sent without being
 * remembered.
 */
#include "platform/kit/gl/gl_state.h"

#include <algorithm>
#include <iterator>

#include "platform/kit/gl/checked_call.h"
#include "platform/os/contract.h"

namespace kit::gl {
namespace {

constexpr GLenum kCachedCapabilities[] = {GL_SCISSOR_TEST, GL_CLIP_DISTANCE0, GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND};

/// Stores `value` in `held` and answers whether that changed it.
template <class Value>
bool Change(std::optional<Value>& held, const Value& value) {
    ORMO_CHECK_MAIN_THREAD();
    if (held == value) return false;
    held = value;
    return true;
}

}  // namespace

void CGlState::SetEnabled(GLenum capability, bool enabled) {
    const auto* found = std::ranges::find(kCachedCapabilities, capability);
    ORMO_CHECK_MSG(found != std::end(kCachedCapabilities), "capability 0x%x is not cached", capability);
    if (found == std::end(kCachedCapabilities)) {
        KIT_GL((enabled ? glEnable : glDisable)(capability));
        return;
    }
    static_assert(std::size(kCachedCapabilities) == kCapabilities);
    // The position in the table is the slot in `m_enabled`: `GL_DEPTH_TEST` uses slot 2.
    if (Change(m_enabled[found - std::begin(kCachedCapabilities)], enabled))
        KIT_GL((enabled ? glEnable : glDisable)(capability));
}

void CGlState::SetDepthMask(bool write) {
    if (Change(m_depthMask, write)) KIT_GL(glDepthMask(write ? GL_TRUE : GL_FALSE));
}

void CGlState::SetCullFace(GLenum face) {
    if (Change(m_cullFace, face)) KIT_GL(glCullFace(face));
}

void CGlState::SetBlendFunc(GLenum source, GLenum dest, GLenum sourceAlpha, GLenum destAlpha) {
    if (Change(m_blendFunc, {source, dest, sourceAlpha, destAlpha}))
        KIT_GL(glBlendFuncSeparate(source, dest, sourceAlpha, destAlpha));
}

void CGlState::UseProgram(GLuint program) {
    if (Change(m_program, program)) KIT_GL(glUseProgram(program));
}

void CGlState::BindTexture(GLuint unit, GLuint texture) {
    ORMO_CHECK_MSG(unit < kUnits, "texture unit %u", unit);
    // `glBindTexture` acts on the active unit, so the switch comes first.
    if (Change(m_activeUnit, unit)) KIT_GL(glActiveTexture(GL_TEXTURE0 + unit));
    // The range test must precede `Change`, or a unit of 4 would index past the array.
    if (unit >= kUnits || Change(m_textures[unit], texture)) KIT_GL(glBindTexture(GL_TEXTURE_2D, texture));
}

void CGlState::BindSampler(GLuint unit, GLuint sampler) {
    ORMO_CHECK_MSG(unit < kUnits, "texture unit %u", unit);
    if (unit >= kUnits || Change(m_samplers[unit], sampler)) KIT_GL(glBindSampler(unit, sampler));
}

void CGlState::ForgetTextures() {
    // Were texture 7 deleted and its name reused, a stale 7 here would make `BindTexture` skip the
    // call, leaving the new texture unbound.
    m_textures.fill(std::nullopt);
}

}  // namespace kit::gl
