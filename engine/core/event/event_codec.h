/// The 40-byte form of an event, as run records, binary event files and the editor link store it: ten 32-bit words in
/// the order of the fields. The two object words are written as zero and ignored on reading.
#pragma once

#include <cstddef>

#include "engine/core/event/event.h"

namespace ormo {

class CByteReader;
class CByteWriter;

constexpr size_t kEncodedEventSize = 40;

void EncodeEvent(const Event& event, CByteWriter& writer);
/// Fails the reader when too few bytes are left.
Event DecodeEvent(CByteReader& reader);

}  // namespace ormo
