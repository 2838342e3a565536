#include "engine/render/core/frame.h"

#include <cmath>
#include <optional>
#include <utility>

#include "engine/render/core/create_initialised.h"
#include "engine/render/core/kit_math.h"
#include "platform/kit/frame.h"

namespace ormo {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
/// The sine of the angle between a view and its up direction below which the view is taken to run along it.
constexpr float kNearlyAlongUp = 1e-3f;

/// Unlike CVector3::Normalize this also works on very short vectors. Zero stays zero.
CVector3 Direction(const CVector3& v) {
    const float length = v.Length();
    return length > 0 ? v / length : v;
}

/// The shortest turn from one direction to another; none when they are parallel or opposite.
std::optional<kit::Matrix> FindTurn(const CVector3& from, const CVector3& to) {
    const CVector3 a = Direction(from);
    const CVector3 b = Direction(to);
    const CVector3 axis = Cross(a, b);
    const float sine = axis.Length();
    if (!(sine > 0)) return std::nullopt;
    return kit::Rotation(ToKit(axis / sine), std::atan2(sine, a.Dot(b)) * kDegreesPerRadian);
}

}  // namespace

OrmoPtr<CFrame> CFrame::New() {
    return CreateAndRun(&CFrame::Create);
}

OrmoPtr<CFrame> CFrame::Wrap(std::shared_ptr<kit::CFrame> kitFrame) {
    return CreateAndRun(&CFrame::InitFromRwFrame, std::move(kitFrame));
}

CFrame::~CFrame() {
    if (!m_frame || m_bBorrowed) return;
    m_frame->RemoveAllChildren();
    m_frame->Detach();
}

bool CFrame::Create() {
    m_frame = std::make_shared<kit::CFrame>();
    m_bBorrowed = false;
    return true;
}

bool CFrame::InitFromRwFrame(std::shared_ptr<kit::CFrame> frame) {
    if (!frame) return false;
    m_frame = std::move(frame);
    m_bBorrowed = true;
    return true;
}

const CMatrix& CFrame::GetMatrix() const {
    return ViewAsMatrix(m_frame->GetMatrix());
}

const CMatrix& CFrame::GetWorldMatrix() const {
    return ViewAsMatrix(m_frame->GetWorldMatrix());
}

void CFrame::Translate(const CVector3& offset, CombineMode mode) {
    m_frame->Translate(ToKit(offset), ToKitCombineMode(mode));
}

void CFrame::Rotate(const CVector3& axis, float radians, CombineMode mode) {
    m_frame->Rotate(ToKit(axis), radians * kDegreesPerRadian, ToKitCombineMode(mode));
}

void CFrame::RotateEuler(float x, float y, float z, CombineMode mode) {
    const kit::Matrix xThenY = kit::Concat(kit::Rotation(ToKit(kAxisX), x), kit::Rotation(ToKit(kAxisY), y));
    m_frame->Transform(kit::Concat(xThenY, kit::Rotation(ToKit(kAxisZ), z)), ToKitCombineMode(mode));
}

void CFrame::PointAt(const CVector3& point) {
    const CMatrix placement = FromKit(m_frame->GetMatrix());
    const auto turn = FindTurn(placement.GetAt(), point - placement.GetPos());
    if (!turn) return;
    CMatrix turned = placement * FromKit(*turn);
    turned.SetPos(placement.GetPos());
    SetMatrix(turned);
}

void CFrame::LookAt(const CVector3& position, const CVector3& target, const CVector3& up) {
    const CVector3 at = Direction(target - position);
    const CVector3 across = Cross(up, at);
    CMatrix placement = FromKit(m_frame->GetMatrix());
    // So near `up` the cross product is float noise: its direction could turn the picture over from one frame to the
    // next, as a view passes over the top or the bottom.
    if (across.Length() > kNearlyAlongUp * up.Length()) {
        const CVector3 right = Direction(across);
        placement = CMatrix(right, Direction(Cross(at, right)), at, {});
    }
    placement.SetPos(position);
    SetMatrix(placement);
}

void CFrame::Orthonormalise() {
    m_frame->Orthonormalise();
}

void CFrame::Scale(const CVector3& factors, CombineMode mode) {
    m_frame->Scale(ToKit(factors), ToKitCombineMode(mode));
}

void CFrame::RotateTo(const CVector3& from, const CVector3& to, CombineMode mode) {
    if (const auto turn = FindTurn(from, to)) m_frame->Transform(*turn, ToKitCombineMode(mode));
}

void CFrame::SetMatrix(const CMatrix& matrix, CombineMode mode) {
    m_frame->Transform(ToKit(matrix), ToKitCombineMode(mode));
}

void CFrame::AddChild(IFrame* child) {
    if (child) m_frame->AddChild(child->GetRwFrame());
}

void CFrame::RemoveChild(IFrame* child) {
    if (!child || !child->GetRwFrame()->GetParent()) return;
    child->GetRwFrame()->Detach();
    MarkDirty();
}

void CFrame::RemoveAllChildren() {
    m_frame->RemoveAllChildren();
    MarkDirty();
}

void CFrame::MarkDirty() {
    m_frame->MarkDirty();
}

}  // namespace ormo
