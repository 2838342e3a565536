/// A laid-out text as a texture draws it: letter by letter, each its own billboard, placed in the block's frame.
/// The text folder's texts are these; render_kinds.h makes them.
#pragma once

#include <cstdint>

#include "engine/core/object/object.h"

namespace ormo {

class IBillboard;
class IBox;

class ILetterBlock : public virtual IObject {
public:
    /// Around the block, in the world. The box is reused by later calls.
    virtual OrmoPtr<IBox> GetBoundingBox() = 0;
    virtual float GetUnitsPerTexel() const = 0;
    /// The visible letters, without blanks.
    virtual uint32_t GetLetterCount() = 0;
    /// The billboard that draws a letter. Null past the end.
    virtual OrmoPtr<IBillboard> GetLetter(uint32_t index) = 0;
};

}  // namespace ormo
