/*
 * Gives expression animations their turns: Advance moves the current one on and, once it isn't
 * running, steps to the next. The queue never starts an animation itself, so one that isn't
 * running is passed over, one for each call.
 */
#include "engine/anim/expression/expression_anim_queue.h"

namespace ormo {

bool CExpressionAnimQueue::Init(std::string_view name) {
    m_strName = name;
    m_pAnims = CreateObject<CExpressionAnimSeq>();
    return m_pAnims != nullptr;
}

void CExpressionAnimQueue::Run() {
    // Rewinds only from idle, so an index set before Run is lost.
    if (!IsRunning()) m_uCurrent = 0;
    CSceneElement::Run();
}

void CExpressionAnimQueue::Stop() {
    if (IsRunning()) m_uCurrent = 0;
    CSceneElement::Stop();
}

void CExpressionAnimQueue::Advance(float seconds) {
    if (!IsRunning()) return;
    const OrmoPtr<IExpressionAnim> current = m_pAnims->Get(m_uCurrent);
    if (current) current->Advance(seconds);
    // With three animations, leaving index 2 makes it 3, and Stop sets it back to 0.
    if (!(current && current->IsRunning()) && ++m_uCurrent >= m_pAnims->GetSize()) Stop();
    CSceneElement::Advance(seconds);
}

const std::string& CExpressionAnimQueue::GetMaterialName() const {
    static const std::string kNone;
    const OrmoPtr<IExpressionAnim> current = m_pAnims->Get(m_uCurrent);
    return current ? current->GetMaterialName() : kNone;
}

}  // namespace ormo
