// Ownership of OpenGL objects whose owners may die on any thread, or after the context.
#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace kit::gl {

enum class ObjectKind { kTexture, kBuffer, kVertexArray, kFramebuffer, kRenderbuffer };

/// Takes the names of one context's dead objects until that context can delete them.
class CGraveyard {
public:
    /// On any thread.
    void Bury(ObjectKind kind, GLuint name);
    /// With the context current.
    void DeleteBuried();

private:
    std::mutex m_mutex;
    std::vector<std::pair<ObjectKind, GLuint>> m_buried;
};

class CObject {
public:
    /// With the graveyard's context current.
    CObject(ObjectKind kind, std::shared_ptr<CGraveyard> graveyard);
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    ~CObject() { m_graveyard->Bury(m_kind, m_name); }

    operator GLuint() const { return m_name; }
    /// False for what an earlier device has left behind.
    [[nodiscard]] bool BelongsTo(const std::shared_ptr<CGraveyard>& graveyard) const {
        return m_graveyard == graveyard;
    }

private:
    std::shared_ptr<CGraveyard> m_graveyard;
    ObjectKind m_kind;
    GLuint m_name = 0;
};

/// An offset into the bound buffer, in the form in which OpenGL takes it.
inline const void* BufferOffset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

}  // namespace kit::gl
