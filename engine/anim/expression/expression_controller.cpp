/*
 * Advances a model's clump and its expression animations in one call, and drops an animation once
 * it has stopped running. Single expressions and queues share one list, so the same loop steps
 * both and the same name search finds both. Init creates that list and must succeed before the
 * other methods use it.
 */
#include "engine/anim/expression/expression_controller.h"

#include <algorithm>

#include "engine/anim/expression/expression_anim.h"
#include "engine/anim/expression/expression_anim_queue.h"
#include "engine/render/core/create_initialised.h"
#include "engine/render/model/iclump.h"

namespace ormo {

bool CExpressionController::Init() {
    m_pAnims = CreateObject<CExpressionAnimSeq>();
    return m_pAnims != nullptr;
}

void CExpressionController::Advance(float seconds) {
    if (!IsRunning()) return;
    if (m_bAdvanceClump && m_pClump) m_pClump->Advance(seconds);

    // The size is read again on each turn, because listeners may change the list. The index moves
    // on only past an animation that still runs, since an erased one leaves its place to the next.
    for (uint32_t index = 0; index < m_pAnims->GetSize();) {
        const OrmoPtr<IExpressionAnim> anim = m_pAnims->Get(index);
        if (anim) anim->Advance(seconds);
        // Its listeners may have removed it, or one before it.
        if (m_pAnims->Get(index) != anim) continue;
        if (anim && anim->IsRunning()) {
            ++index;
        } else {
            m_pAnims->Erase(index);
        }
    }
}

void CExpressionController::SetClump(IClump* clump) {
    m_pClump = clump;
}

OrmoPtr<IExpressionAnim> CExpressionController::AddExpression(std::string_view name) {
    // The expression is created with the clump set at this moment; SetClump doesn't touch those
    // already in the list.
    const auto anim = CreateInitialised<CExpressionAnim>(name, m_pClump);
    if (anim) m_pAnims->Append(anim);
    return anim;
}

OrmoPtr<IExpressionAnimQueue> CExpressionController::AddExpressionQueue(std::string_view name) {
    const auto queue = CreateInitialised<CExpressionAnimQueue>(name);
    if (queue) m_pAnims->Append(queue);
    return queue;
}

uint32_t CExpressionController::IndexOf(std::string_view name) const {
    const auto anims = m_pAnims->Items();
    const auto hasName = [&](const IExpressionAnim* anim) { return anim && anim->GetName() == name; };
    // Of several animations with one name, the earliest in the list is found.
    return static_cast<uint32_t>(std::ranges::find_if(anims, hasName) - anims.begin());
}

OrmoPtr<IExpressionAnim> CExpressionController::FindExpression(std::string_view name) const {
    return m_pAnims->Get(IndexOf(name));
}

bool CExpressionController::RemoveExpression(std::string_view name) {
    return m_pAnims->Erase(IndexOf(name));
}

}  // namespace ormo
