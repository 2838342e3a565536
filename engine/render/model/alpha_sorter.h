/// Draws the translucent atomics of one clump after its others, in an order that lets them blend properly.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/model/iclump.h"

namespace kit {
class CAtomic;
}

namespace ormo {

/// It only holds atomics back during its own Render. When a world or a shadow draws the clump they are drawn at once.
class CAlphaSorter {
public:
    CAlphaSorter() = default;
    CAlphaSorter(const CAlphaSorter&) = delete;
    CAlphaSorter& operator=(const CAlphaSorter&) = delete;
    ~CAlphaSorter() { SetUp(nullptr, kAlphaSortOff); }

    /// Takes over the drawing of the atomics that are translucent now, and gives back those taken over before.
    /// `mode` is an AlphaSortMode.
    void SetUp(const kit::CClump* clump, int32_t mode);
    void Render(kit::CClump& clump);

private:
    struct ClumpSortEntry {
        kit::CAtomic* atomic;
        float distanceSquared;
    };

    void OnDraw(kit::CAtomic& atomic);

    int32_t m_nMode = kAlphaSortOff;
    bool m_bRendering = false;
    std::vector<std::shared_ptr<kit::CAtomic>> m_translucent;  ///< In drawing order when sorted by texture name.
    std::vector<ClumpSortEntry> m_byDistance;                  ///< The farthest first; empty between frames.
};

}  // namespace ormo
