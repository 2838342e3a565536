/*
 * Holds limits as typed byte sequences and applies them to values in place. Init has to come
 * first, as it creates the sequences that the setters write into.
 */
#include "engine/core/property/editor_data.h"

namespace ormo {

bool CEditorData::Init(uint32_t type) {
    m_uType = type;
    for (OrmoPtr<IByteSeq>* value : {&m_pFirstValue, &m_pMinimum, &m_pMaximum}) {
        *value = CreateObject<CByteSeq>();
        TextToValue(type, "", *value);
    }
    return m_pFirstValue && m_pMinimum && m_pMaximum;
}

// A typed read and write, so the caller's sequence is not shared.
void CEditorData::Store(const IByteSeq* value, IByteSeq* destination) const {
    if (m_uType == kPropertyString) {
        WriteValue(ReadByteSeqString(value), destination);
        return;
    }
    VisitNumericType(m_uType, [&]<typename T>(T) { WriteValue(ReadValue<T>(value), destination); });
}

void ClampToLimits(IByteSeq* value, const IEditorData* limits) {
    if (!limits) return;
    VisitNumericType(limits->GetType(), [&]<typename T>(T) {
        const T minimum = ReadValue<T>(limits->GetMinimum());
        const T maximum = ReadValue<T>(limits->GetMaximum());
        if ((limits->GetFlags() & kLimitMinimum) && ReadValue<T>(value) < minimum) WriteValue(minimum, value);
        // Reads the value again, so the maximum wins when the limits cross: with 10 and 5, a 7
        // becomes 10 and then 5.
        if ((limits->GetFlags() & kLimitMaximum) && ReadValue<T>(value) > maximum) WriteValue(maximum, value);
    });
}

}  // namespace ormo
