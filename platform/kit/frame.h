// A node of the scene graph.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/types.h"

namespace kit {

class CHierarchy;

/// A place relative to a parent. A frame owns its children and only points at its parent; always make one with
/// `std::make_shared`. The addresses of both matrices stay valid for the frame's life.
class CFrame : public std::enable_shared_from_this<CFrame> {
public:
    static constexpr int kNoNodeId = -1;

    CFrame() = default;
    CFrame(const CFrame&) = delete;
    CFrame& operator=(const CFrame&) = delete;
    ~CFrame();

    /// The modelling matrix, relative to the parent.
    const Matrix& GetMatrix() const { return m_matrix; }
    /// The modelling matrix for writing; call `MarkDirty` afterwards.
    Matrix& EditMatrix() { return m_matrix; }
    /// Brought up to date first when this frame or an ancestor has changed.
    const Matrix& GetWorldMatrix() const;
    /// The world matrix as last computed.
    const Matrix& GetStoredWorldMatrix() const { return m_worldMatrix; }
    /// Overrides the world matrix until this frame or an ancestor changes. Descendants follow it.
    void SetWorldMatrix(const Matrix& matrix);

    /// The fourth element of each row of `matrix` is ignored.
    void Transform(const Matrix& matrix, Combine mode);
    void SetMatrix(const Matrix& matrix) { Transform(matrix, Combine::kReplace); }
    void Translate(const Vec3& offset, Combine mode) { Transform(Translation(offset), mode); }
    void Rotate(const Vec3& axis, float degrees, Combine mode) { Transform(Rotation(axis, degrees), mode); }
    void Scale(const Vec3& factors, Combine mode) { Transform(Scaling(factors), mode); }
    void Orthonormalise() { SetMatrix(Orthonormalised(m_matrix)); }

    /// Marks the world matrices of this frame and its descendants as out of date.
    void MarkDirty();
    [[nodiscard]] bool IsDirty() const { return m_dirty; }

    CFrame* GetParent() const { return m_parent; }
    CFrame& GetRoot();
    /// In the order in which they were added.
    const std::vector<std::shared_ptr<CFrame>>& GetChildren() const { return m_children; }
    /// Takes `child` from its present parent. False for null, this frame or one of its ancestors.
    bool AddChild(std::shared_ptr<CFrame> child);
    /// Leaves the parent, if any. A frame that nobody else holds dies here.
    void Detach();
    void RemoveAllChildren();

    /// The skeleton node that this frame stands for.
    int GetNodeId() const { return m_nodeId; }
    void SetNodeId(int id) { m_nodeId = id; }
    /// The skeleton whose root this frame is, or null.
    const std::shared_ptr<CHierarchy>& GetHierarchy() const { return m_hierarchy; }
    void SetHierarchy(std::shared_ptr<CHierarchy> hierarchy);

private:
    Matrix m_matrix = kIdentity;
    mutable Matrix m_worldMatrix = kIdentity;
    mutable bool m_dirty = false;
    int m_nodeId = kNoNodeId;
    CFrame* m_parent = nullptr;
    std::vector<std::shared_ptr<CFrame>> m_children;
    std::shared_ptr<CHierarchy> m_hierarchy;
};

/// The base of everything that a frame places: atomics, clumps, lights and cameras. It keeps its frame alive.
class CPlaced {
public:
    const std::shared_ptr<CFrame>& GetFrame() const { return m_frame; }
    void SetFrame(std::shared_ptr<CFrame> frame) { m_frame = std::move(frame); }
    /// The identity without a frame.
    const Matrix& GetWorldMatrix() const { return m_frame ? m_frame->GetWorldMatrix() : kIdentity; }

protected:
    ~CPlaced() = default;

private:
    std::shared_ptr<CFrame> m_frame;
};

}  // namespace kit
