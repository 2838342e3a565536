/// The engine's frame over one kit frame. Call `Create` or `InitFromRwFrame` before anything else.
#pragma once

#include "engine/render/core/iframe.h"

namespace ormo {

class CFrame : public virtual IFrame {
public:
    /// An initialised frame with a kit frame of its own.
    static OrmoPtr<CFrame> New();
    /// An initialised frame over someone else's kit frame; null for null.
    static OrmoPtr<CFrame> Wrap(std::shared_ptr<kit::CFrame> frame);

    /// Makes a kit frame, which lets go of its parent and its children when this object dies.
    [[nodiscard]] bool Create();
    /// Borrows a kit frame, whose links this object's death leaves alone. False for null.
    [[nodiscard]] bool InitFromRwFrame(std::shared_ptr<kit::CFrame> frame);

    const std::shared_ptr<kit::CFrame>& GetRwFrame() const override { return m_frame; }
    const CMatrix& GetMatrix() const override;
    const CMatrix& GetWorldMatrix() const override;
    void Translate(const CVector3& offset, CombineMode mode) override;
    void Rotate(const CVector3& axis, float radians, CombineMode mode) override;
    void RotateEuler(float x, float y, float z, CombineMode mode) override;
    void PointAt(const CVector3& point) override;
    void LookAt(const CVector3& position, const CVector3& target, const CVector3& up) override;
    void Orthonormalise() override;
    void Scale(const CVector3& factors, CombineMode mode) override;
    void RotateTo(const CVector3& from, const CVector3& to, CombineMode mode) override;
    void SetMatrix(const CMatrix& matrix, CombineMode mode = kCombineReplace) override;
    void AddChild(IFrame* child) override;
    void RemoveChild(IFrame* child) override;
    void RemoveAllChildren() override;
    void MarkDirty() override;

protected:
    ~CFrame() override;

private:
    std::shared_ptr<kit::CFrame> m_frame;
    bool m_bBorrowed = false;
};

}  // namespace ormo
