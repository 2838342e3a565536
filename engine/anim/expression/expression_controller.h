/// The holder of one model's expression animations.
#pragma once

#include "engine/render/animation/iexpression_anim.h"

namespace ormo {

class CExpressionController : public CSceneElement, public virtual IExpressionController {
public:
    [[nodiscard]] bool Init();

    /// The controller's own time stands still.
    void Advance(float seconds) override;

    OrmoPtr<IExpressionAnimSeq> GetAnims() const override { return m_pAnims; }
    void SetClump(IClump* clump) override;
    OrmoPtr<IClump> GetClump() const override { return m_pClump; }
    void SetAdvanceClump(bool advance) override { m_bAdvanceClump = advance; }
    [[nodiscard]] bool GetAdvanceClump() const override { return m_bAdvanceClump; }
    OrmoPtr<IExpressionAnim> AddExpression(std::string_view name) override;
    OrmoPtr<IExpressionAnimQueue> AddExpressionQueue(std::string_view name) override;
    OrmoPtr<IExpressionAnim> FindExpression(std::string_view name) const override;
    [[nodiscard]] bool RemoveExpression(std::string_view name) override;

private:
    /// The count when there is no such animation.
    uint32_t IndexOf(std::string_view name) const;

    OrmoPtr<IExpressionAnimSeq> m_pAnims;
    OrmoPtr<IClump> m_pClump;
    bool m_bAdvanceClump = false;
};

}  // namespace ormo
