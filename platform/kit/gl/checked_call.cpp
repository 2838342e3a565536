#include "platform/kit/gl/checked_call.h"

namespace kit::gl {
namespace {

// A context holds few error flags; a lost one may answer an error on every read, so the reads are bounded.
constexpr int kMostErrorFlags = 8;

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
        case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
        case GL_CONTEXT_LOST: return "GL_CONTEXT_LOST";
        default: return "an unknown error";
    }
}

}  // namespace

void DropEarlierErrors() {
    for (int read = 0; read < kMostErrorFlags && glGetError() != GL_NO_ERROR; ++read) {
    }
}

void CheckNoError(const char* call, const char* file, int line) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        platform::BreakContract(file, line, call, "OpenGL answers %s (0x%04x)", ErrorName(error), error);
}

}  // namespace kit::gl
