/// The box around a sequence of game objects or components.
#pragma once

#include "engine/render/core/bounds.h"
#include "engine/scene/object/safe_seq.h"

namespace ormo {

/// Null when none of them has a box.
template <class T>
OrmoPtr<IBox> MergeBoundingBoxes(const CSafeSeq<T>& items, uint32_t mode) {
    OrmoPtr<IBox> total;
    for (const auto& item : items) {
        const OrmoPtr<IBox> box = item->GetBoundingBox(mode);
        if (!total) {
            total = box;
        } else if (box) {
            total->Merge(*box);
        }
    }
    return total;
}

}  // namespace ormo
