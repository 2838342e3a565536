/// Decides which sounds may hold one of a limited number of voices.
#pragma once

#include <cstddef>
#include <vector>

namespace ormo {

class CMilesSound;

class CVoicePool {
public:
    explicit CVoicePool(size_t limit = 0) : m_owners(limit) {}

    /// Gives `sound`, which holds none yet, a free place, else that of the first sound that isn't playing, else that of
    /// the first sound of the lowest priority if that is below its own. The loser is stopped. False, with nothing
    /// changed, when there is none.
    [[nodiscard]] bool Acquire(CMilesSound& sound);
    /// Every owner calls this when it lets go of its voice, at the latest when it is destroyed.
    void Release(const CMilesSound& sound);
    /// Stops every owner, takes its voice and grants no more.
    void Close();

    /// `visit` may start, stop and release sounds.
    template <class Visit>
    void ForEachOwner(Visit visit) const {
        for (size_t place = 0; place < m_owners.size(); ++place) {
            if (m_owners[place]) visit(*m_owners[place]);
        }
    }

private:
    [[nodiscard]] bool TakeFreePlace(CMilesSound& sound);
    CMilesSound* FindLoser(const CMilesSound& rival) const;

    std::vector<CMilesSound*> m_owners;  ///< Null for a free place.
};

}  // namespace ormo
