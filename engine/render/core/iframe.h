/// A node of the scene graph: a matrix relative to a parent, and children that follow it.
#pragma once

#include <memory>

#include "engine/core/math/matrix.h"
#include "engine/core/object/object.h"

namespace kit {
class CFrame;
}

namespace ormo {

/// The links live in the kit's frames: a parent holds no reference to the IFrames that were added to it.
class IFrame : public virtual IObject {
public:
    virtual const std::shared_ptr<kit::CFrame>& GetRwFrame() const = 0;
    /// Relative to the parent. The reference is live, and stays valid as long as the frame.
    virtual const CMatrix& GetMatrix() const = 0;
    /// Brought up to date by this call. The reference stays valid as long as the frame.
    virtual const CMatrix& GetWorldMatrix() const = 0;

    virtual void Translate(const CVector3& offset, CombineMode mode) = 0;
    virtual void Rotate(const CVector3& axis, float radians, CombineMode mode) = 0;
    /// Degrees about X, then Y, then Z.
    virtual void RotateEuler(float x, float y, float z, CombineMode mode) = 0;
    /// Turns about its own position, by the shortest way, until the at row points at `point`.
    virtual void PointAt(const CVector3& point) = 0;
    /// Replaces the matrix. A target at `position`, or along `up` to within a twentieth of a degree, moves the frame
    /// without turning it.
    virtual void LookAt(const CVector3& position, const CVector3& target, const CVector3& up) = 0;
    virtual void Orthonormalise() = 0;
    virtual void Scale(const CVector3& factors, CombineMode mode) = 0;
    /// The turn that takes one direction to the other; nothing when they are parallel or opposite.
    virtual void RotateTo(const CVector3& from, const CVector3& to, CombineMode mode) = 0;
    virtual void SetMatrix(const CMatrix& matrix, CombineMode mode = kCombineReplace) = 0;

    virtual void AddChild(IFrame* child) = 0;
    /// Takes `child` off whatever parent it has.
    virtual void RemoveChild(IFrame* child) = 0;
    virtual void RemoveAllChildren() = 0;
    /// Marks the world matrices of this frame and of all below it as out of date.
    virtual void MarkDirty() = 0;
};

}  // namespace ormo
