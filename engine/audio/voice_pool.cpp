/*
 * Shares out a fixed number of places, each a bare pointer to its owner or null. A sound that
 * finds none free may evict another, which hands its place back through Release.
 */
#include "engine/audio/voice_pool.h"

#include <algorithm>

#include "engine/audio/sound.h"
#include "platform/os/contract.h"

namespace ormo {

bool CVoicePool::Acquire(CMilesSound& sound) {
    // Release clears one place, so a sound entered twice would leave a dangling pointer behind.
    ORMO_CHECK_MSG(std::ranges::find(m_owners, &sound) == m_owners.end(), "the sound holds a place already");
    if (TakeFreePlace(sound)) return true;
    if (CMilesSound* loser = FindLoser(sound)) loser->Evict();
    return TakeFreePlace(sound);
}

void CVoicePool::Release(const CMilesSound& sound) {
    if (const auto place = std::ranges::find(m_owners, &sound); place != m_owners.end()) *place = nullptr;
}

void CVoicePool::Close() {
    // Held, since the listeners of one owner may drop another.
    const std::vector<OrmoPtr<CMilesSound>> owners(m_owners.begin(), m_owners.end());
    // Emptied before the evictions, so that a sound started by a listener meanwhile gets no place.
    m_owners.clear();
    for (const auto& owner : owners) {
        if (owner) owner->Evict();
    }
}

bool CVoicePool::TakeFreePlace(CMilesSound& sound) {
    const auto place = std::ranges::find(m_owners, nullptr);
    if (place == m_owners.end()) return false;
    *place = &sound;
    return true;
}

CMilesSound* CVoicePool::FindLoser(const CMilesSound& rival) const {
    // Acquire comes here after finding no free place, so no pointer is null.
    const auto idle = std::ranges::find(m_owners, false, &CMilesSound::IsPlaying);
    if (idle != m_owners.end()) return *idle;
    const auto lowest = std::ranges::min_element(m_owners, {}, &CMilesSound::GetFlags);
    // With priorities 3, 1 and 1, a rival of 2 displaces the second owner, and a rival of 1 gets
    // nothing.
    return lowest != m_owners.end() && (*lowest)->GetFlags() < rival.GetFlags() ? *lowest : nullptr;
}

}  // namespace ormo
