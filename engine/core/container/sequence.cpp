/*
 * Holds the one shared instantiation of the byte and uint32_t sequences, and the text copy.
 */
#include "engine/core/container/sequence.h"

namespace ormo {

template class CStructSeqImpl<uint8_t>;
template class CStructSeqImpl<uint32_t>;

void CopyStringToByteSeq(std::string_view text, IByteSeq& bytes) {
    // One extra byte for the zero: "abc" takes four, and std::copy returns the fourth's position.
    bytes.Resize(static_cast<uint32_t>(text.size() + 1));
    *std::copy(text.begin(), text.end(), bytes.begin()) = 0;
}

}  // namespace ormo
