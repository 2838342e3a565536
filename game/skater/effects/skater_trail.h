/// A ribbon drawn behind two points that move with a skater. It runs only while particles are on.
#pragma once

#include <array>
#include <optional>

#include "game/base/fwd.h"

namespace ormo {
class IMotionTrail;
}

namespace zb_skateboarding {

class CSkater;

class CSkaterTrail : public virtual IObject {
public:
    CSkaterTrail();

    /// The two points lie `width` apart around `centre`, across both axes, in the followed frame's space.
    void Init(CSkater* skater, const CVector3& centre, const CVector3& axisA, const CVector3& axisB, float width,
              int32_t segments);
    /// Held weakly.
    void SetFollowedFrame(IFrame* frame);
    /// The points are these two bones of the skater's model instead, by id.
    void AttachToBones(int32_t boneA, int32_t boneB) { m_bones = {{boneA, boneB}}; }
    /// 0 to 1.
    void SetColor(float r, float g, float b, float a);

    /// Switching on starts afresh from where the points are now.
    void SetActive(bool on);
    [[nodiscard]] bool IsActive() const { return m_bActive; }
    void Update(float seconds);
    void Render(ICamera* camera);
    /// The ribbon itself.
    IMotionTrail& GetMotionTrail() const { return *m_pTrail; }

private:
    using Edge = std::array<CVector3, 2>;

    /// Nothing once the skater or the frame is gone.
    std::optional<Edge> FindEdge() const;

    OrmoPtr<IMotionTrail> m_pTrail;
    OrmoWeakPtr<IFrame> m_frame;
    OrmoWeakPtr<CSkater> m_skater;
    Edge m_edge;
    std::optional<std::array<int32_t, 2>> m_bones;
    bool m_bActive = false;
};

}  // namespace zb_skateboarding
