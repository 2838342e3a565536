/*
 * Gives each ObjectKind one way to be made and deleted: a CObject generates its name at once, but
 * its death only queues the name, and DeleteBuried empties the queue later.
 */
#include "platform/kit/gl/objects.h"

#include "platform/kit/gl/checked_call.h"

namespace kit::gl {
namespace {

/// The entry points are variables, which are filled in on their first call.
struct Operations {
    void (**generate)(GLsizei, GLuint*);
    void (**destroy)(GLsizei, const GLuint*);
};

const Operations& OperationsOf(ObjectKind kind) {
    // In the order of ObjectKind, whose value is the index: kVertexArray is 2 and takes the third
    // pair.
    static const Operations kOperations[] = {
        {&glGenTextures, &glDeleteTextures},           {&glGenBuffers, &glDeleteBuffers},
        {&glGenVertexArrays, &glDeleteVertexArrays},   {&glGenFramebuffers, &glDeleteFramebuffers},
        {&glGenRenderbuffers, &glDeleteRenderbuffers},
    };
    return kOperations[size_t(kind)];
}

}  // namespace

void CGraveyard::Bury(ObjectKind kind, GLuint name) {
    const std::lock_guard lock(m_mutex);
    m_buried.emplace_back(kind, name);
}

void CGraveyard::DeleteBuried() {
    // Held through the clear, so that no name buried meanwhile is dropped undeleted.
    const std::lock_guard lock(m_mutex);
    for (const auto& buried : m_buried) KIT_GL((*OperationsOf(buried.first).destroy)(1, &buried.second));
    m_buried.clear();
}

CObject::CObject(ObjectKind kind, std::shared_ptr<CGraveyard> graveyard)
    : m_graveyard(std::move(graveyard)), m_kind(kind) {
    KIT_GL((*OperationsOf(kind).generate)(1, &m_name));
}

}  // namespace kit::gl
