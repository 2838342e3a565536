/*
 * Keeps a tree of frames whose world matrices are worked out on demand: a change only sets dirty
 * flags down the subtree, and the next `GetWorldMatrix` multiplies through the parents and stores
 * the result. Linking and unlinking keep the parent's owning list in step with the child's raw
 * parent pointer.
 */
#include "platform/kit/frame.h"

#include <algorithm>

#include "platform/kit/hierarchy.h"
#include "platform/os/contract.h"

namespace kit {
namespace {

// `EditMatrix` lets callers leave anything in the fourth elements, so they are reset before each
// product.
Matrix Affine(Matrix matrix) {
    matrix[kRight].w = matrix[kUp].w = matrix[kAt].w = 0.0f;
    matrix[kPosition].w = 1.0f;
    return matrix;
}

}  // namespace

CFrame::~CFrame() {
    RemoveAllChildren();
}

const Matrix& CFrame::GetWorldMatrix() const {
    if (m_dirty) {
        // The recursion ends at the first clean ancestor, whose stored matrix is taken as it is,
        // even one set by `SetWorldMatrix`.
        m_worldMatrix = m_parent ? Concat(Affine(m_matrix), m_parent->GetWorldMatrix()) : Affine(m_matrix);
        m_dirty = false;
    }
    return m_worldMatrix;
}

void CFrame::SetWorldMatrix(const Matrix& matrix) {
    m_worldMatrix = Affine(matrix);
    // This marks the descendants, so that they follow the override; the frame's own flag is then
    // cleared, or the next read would recompute the matrix and lose it.
    MarkDirty();
    m_dirty = false;
}

void CFrame::Transform(const Matrix& matrix, Combine mode) {
    m_matrix = Combined(Affine(m_matrix), Affine(matrix), mode);
    MarkDirty();
}

void CFrame::MarkDirty() {
    // A dirty frame can have clean descendants (SetWorldMatrix), so the walk can't stop early.
    m_dirty = true;
    for (const auto& child : m_children) {
        child->MarkDirty();
    }
}

CFrame& CFrame::GetRoot() {
    CFrame* frame = this;
    while (frame->m_parent) {
        frame = frame->m_parent;
    }
    return *frame;
}

bool CFrame::AddChild(std::shared_ptr<CFrame> child) {
    if (!child) {
        return false;
    }
    // Starting at this frame also refuses a frame as its own child. A cycle would make `GetRoot`
    // and `MarkDirty` run forever.
    for (const CFrame* ancestor = this; ancestor; ancestor = ancestor->m_parent) {
        if (ancestor == child.get()) {
            return false;
        }
    }
    // The parameter holds the child while its old parent lets go. Adding a present child again
    // moves it to the end.
    child->Detach();
    child->m_parent = this;
    child->MarkDirty();
    m_children.push_back(std::move(child));
    return true;
}

void CFrame::Detach() {
    if (!m_parent) {
        return;
    }
    // The parent's list may hold the last reference; without this one, the erase could destroy the
    // frame before the lines below use it.
    const std::shared_ptr<CFrame> self = shared_from_this();
    std::erase(m_parent->m_children, self);
    m_parent = nullptr;
    MarkDirty();
}

void CFrame::RemoveAllChildren() {
    for (const auto& child : m_children) {
        // A child held elsewhere outlives this frame, so its raw pointer must not dangle.
        child->m_parent = nullptr;
        if (child.use_count() > 1) {  // The others are about to die.
            child->MarkDirty();
        }
    }
    m_children.clear();
}

void CFrame::SetHierarchy(std::shared_ptr<CHierarchy> hierarchy) {
    ORMO_CHECK_MSG(!hierarchy || !weak_from_this().expired(), "a frame not made with std::make_shared");
    m_hierarchy = std::move(hierarchy);
    if (m_hierarchy) {
        // The link back to the frame is weak, so the two do not keep each other alive.
        m_hierarchy->m_root = weak_from_this();
    }
}

}  // namespace kit
